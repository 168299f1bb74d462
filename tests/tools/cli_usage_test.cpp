// quorvane-cli's conventions: help, version and wrong usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

namespace quorvane::test {
namespace {

using ArgumentLists = std::vector<std::vector<std::string>>;

TEST(CliUsage, HelpPrintsEveryCommandOptionAndExitStatusOnStandardOutput) {
  const char* mentioned[] = {"plan",         "rename",          "props",          "--field",
                             "--prefix",     "--suffix",        "--delimiter",    "--no-auto-increment",
                             "--iso-dates",  "--passes",        "--json",         "--verbose",
                             "--keep-going", "-r, --recursive", "-h, --help",     "--version",
                             "Exit status",  "\\xHH",           "Character Count"};
  // The reference for the rest of the test: each other way to ask for help is compared with this
  // text.
  const std::string help = RunCli({"--help"}).out;
  for (const char* text : mentioned) EXPECT_NE(help.find(text), std::string::npos) << text;
  // Help wins over the rest of the command: plan is given no paths, and x.doc does not exist, yet
  // the status is 0.
  for (const auto& arguments : ArgumentLists{
           {"--help"}, {"-h"}, {"help"}, {"plan", "--help"}, {"rename", "-h"}, {"props", "x.doc", "--help"}}) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 0) << arguments.back();
    EXPECT_EQ(run.out, help) << arguments.back();
    EXPECT_EQ(run.err, "") << arguments.back();
  }
}

TEST(CliUsage, VersionIsTheProjectVersion) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.status, 0);
  // Adjacent literals are joined by the compiler, so the macro has to be defined as a quoted
  // string.
  EXPECT_EQ(run.out, "quorvane-cli " QUORVANE_PROJECT_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliUsage, WrongUsagePrintsTheUsageOnStandardErrorAndExits2) {
  // The usage text is taken from the program itself, so new wording there does not break this
  // test.
  const std::string help = RunCli({"--help"}).out;
  TempFolder folder;
  // A real document, so a case that names it is refused for its usage and not for a missing file.
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  // Covers a missing or unknown command, an option before the command, unknown options, values
  // that are no count, values missing or given to a flag, options of another command, missing or
  // surplus paths, and labels that are misspelt or in the wrong case.
  const ArgumentLists wrong = {
      {},
      {"frobnicate", a},
      {"--verbose", "plan", a},
      {"plan", a, "--colour", "red"},
      {"plan", "-x", a},
      {"plan", "--passes", "-1", a},
      {"plan", "--passes", "2x", a},
      {"plan", "--passes=", a},
      {"plan", a, "--prefix"},
      {"plan", "--json=yes", a},
      {"rename", "--help=me", a},
      {"props", "--json", a},
      {"props", "--keep-going", a},
      {"props"},
      {"plan"},
      {"rename", "--field", "Title"},
      {"undo", "one.jsonl", "two.jsonl"},
      {"plan", "--field", "Titel", a},
      {"rename", "--field=title", a},
  };
  for (const auto& arguments : wrong) {
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    const CliRun run = RunCli(arguments);
    // Distinct from 1, which stands for a document that failed.
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    // Compared at the end, because a message about the mistake may come before the usage.
    EXPECT_TRUE(run.err.ends_with(help)) << shown << "\n" << run.err;
  }
  // Several cases are rename commands, so this shows that the arguments are checked before any
  // file is touched.
  EXPECT_EQ(ReadFile(folder.Path() + "a.doc"), SummaryDocument("Memo")) << "nothing renamed";
}

TEST(CliUsage, AFieldLabelThatIsNoFieldIsRefusedWithTheNearestLabel) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  // Labels are compared with their case, yet "title" still gets "Title" as a hint. "Colour" is too
  // far from any label, and neither it nor an empty label gets one.
  const struct {
    const char* label;
    const char* message;
  } cases[] = {
      {"Titel", "quorvane-cli: unknown field 'Titel' (did you mean 'Title'?)\n"},
      {"title", "quorvane-cli: unknown field 'title' (did you mean 'Title'?)\n"},
      {"Last author", "quorvane-cli: unknown field 'Last author' (did you mean 'Last Author'?)\n"},
      {"Create Datetime", "quorvane-cli: unknown field 'Create Datetime' (did you mean 'Create DateTime'?)\n"},
      {"Comments", "quorvane-cli: unknown field 'Comments' (did you mean 'Comment'?)\n"},
      {"Colour", "quorvane-cli: unknown field 'Colour'\n"},
      {"", "quorvane-cli: unknown field ''\n"},
      // Every label of alternatives is checked.
      {"Title|Titel", "quorvane-cli: unknown field 'Titel' (did you mean 'Title'?)\n"},
      {"Headng | Title", "quorvane-cli: unknown field 'Headng' (did you mean 'Heading'?)\n"},
      {"Title|", "quorvane-cli: unknown field ''\n"},
  };
  for (const auto& c : cases) {
    // A valid field stands first, which shows that one good label does not let a bad one through.
    const CliRun run = RunCli({"rename", "--field", "Title", "--field", c.label, a});
    EXPECT_EQ(run.status, 2) << c.label;
    EXPECT_EQ(run.out, "") << c.label;
    // Just the start is compared, since the usage text follows the message.
    EXPECT_TRUE(run.err.starts_with(c.message)) << c.label << "\n" << run.err;
  }
  EXPECT_EQ(ReadFile(a), SummaryDocument("Memo")) << "nothing renamed";
  // The counterpart of the refusals: all 19 labels go into a single plan, so one that is not
  // accepted would turn the status to 2.
  std::vector<std::string> everyLabel = {"plan"};
  for (const char* label :
       {"Title", "Subject", "Author", "Keywords", "Comment", "Template", "Last Author", "Revision Number",
        "Edit DateTime", "Last Printed DateTime", "Create DateTime", "Last Save DateTime", "Page Count", "Word Count",
        "Character Count", "Category", "Manager", "Company", "Heading"}) {
    everyLabel.insert(everyLabel.end(), {"--field", label});
  }
  everyLabel.push_back(a);
  const CliRun run = RunCli(everyLabel);
  EXPECT_EQ(run.status, 0) << run.err;
  // A negative number, no number, a number with letters after it and an empty text. "12abc" shows
  // that the whole value has to be a number, not just its beginning.
  for (const char* count : {"-1", "x", "12abc", ""}) {
    const CliRun bad = RunCli({"plan", "--field", "Title", "--max-length", count, a});
    EXPECT_EQ(bad.status, 2) << count;
    EXPECT_TRUE(bad.err.starts_with(std::string("quorvane-cli: '") + count + "' will not do for --max-length N"))
        << bad.err;
  }
}

}  // namespace
}  // namespace quorvane::test
