// quorvane-cli's conventions: help, version and wrong usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

namespace quorvane::test {
namespace {

using ArgumentLists = std::vector<std::vector<std::string>>;

TEST(CliUsage, HelpPrintsEveryCommandOptionAndExitStatusOnStandardOutput) {
  // Looked up as plain substrings, so the layout of the help text may change without breaking the
  // test.
  const char* mentioned[] = {"plan",         "rename",          "props",          "--field",
                             "--prefix",     "--suffix",        "--delimiter",    "--no-auto-increment",
                             "--iso-dates",  "--passes",        "--json",         "--verbose",
                             "--keep-going", "-r, --recursive", "-h, --help",     "--version",
                             "Exit status",  "\\xHH",           "Character Count"};
  // This first run is the reference that every other spelling below must match exactly.
  const std::string help = RunCli({"--help"}).out;
  for (const char* text : mentioned) EXPECT_NE(help.find(text), std::string::npos) << text;
  // A request for help wins over the rest of the command line, even after a command and a path.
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
  // The macro must be a string literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(run.out, "quorvane-cli " QUORVANE_PROJECT_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliUsage, WrongUsagePrintsTheUsageOnStandardErrorAndExits2) {
  // The help text doubles as the usage text expected at the end of each error.
  const std::string help = RunCli({"--help"}).out;
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  // Each list holds a mistake of its own: a missing or unknown command, an option before the
  // command, an unknown option, a bad or missing value, a value given to a flag, an option that
  // props does not take, or no path at all. The path is a real document, so it cannot be what
  // causes the error.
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
  };
  for (const auto& arguments : wrong) {
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << shown;
    // Wrong usage is found before any row is printed, so a script reading standard output gets
    // nothing.
    EXPECT_EQ(run.out, "") << shown;
    // Checks the end alone, which leaves room for a message about the mistake ahead of the usage.
    EXPECT_TRUE(run.err.ends_with(help)) << shown << "\n" << run.err;
  }
  // One of the lists is a rename, so the document must still be under its old name with its old
  // bytes.
  EXPECT_EQ(ReadFile(folder.Path() + "a.doc"), SummaryDocument("Memo")) << "nothing renamed";
}

}  // namespace
}  // namespace quorvane::test
