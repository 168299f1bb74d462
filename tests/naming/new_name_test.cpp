/*
 * Checks how a file name is gathered from document properties and how a number makes it unique.
 * GatherName joins prefix, labelled values and suffix; BuildNewName puts a number behind that and
 * steps it past names found on disk or already planned. The disk is reached through a callback, so
 * most numbering cases run against a fixed set of paths. The names come back without folder or
 * extension, but both are taken from the source path when looking for clashes.
 */
#include "naming/new_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/file_paths.h"
#include "tests/naming/plain_numbering.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

TSummaryInformation Report() {
  TSummaryInformation info;
  info.Title = "Annual Report";
  info.Author = "J. Smith";
  return info;
}

// Prefix, suffix and delimiter keep their defaults; the expected names show that the default
// delimiter is an underscore.
TNamingSettings Fields(std::vector<std::string> labels, bool autoIncrement = false) {
  TNamingSettings settings;
  settings.Labels = std::move(labels);
  settings.AutoIncrement = autoIncrement;
  return settings;
}

// Values that are blank after trimming are left out together with their delimiter, and if nothing
// at all is gathered the name falls back to a fixed text. Characters forbidden in file names
// become underscores, and that includes a delimiter between values: a slash there turns into an
// underscore. The prefix is not trimmed, so a single space counts.
TEST(GatherName, BuildsNamesFromSettingsAndProperties) {
  struct Case {
    const char* what;
    TNamingSettings settings;
    TSummaryInformation info;
    const char* expected;
  };
  // Takes the settings by value, so titleAuthor stays unchanged for the other cases.
  auto with = [](TNamingSettings s, auto change) {
    change(s);
    return s;
  };
  // Starts from a fresh Report each time; a case that changes only the title still has the author.
  auto info = [](auto change) {
    TSummaryInformation i = Report();
    change(i);
    return i;
  };
  const auto titleAuthor = Fields({"Title", "Author"});
  // Dates count days from 30-12-1899, so a missing one prints as that day. An edit time of 45 is
  // read the same way: day 1 is 31 December, day 32 is 31 January and day 45 is 13 February 1900.
  // The trimming case passes the length 10 because its title begins with a null character, which
  // would otherwise end the string at once; characters up to the space are trimmed, but 0x7f is
  // above it and stays.
  const Case cases[] = {
      {"nothing chosen", Fields({}), Report(), "A New Filename"},
      {"two values", titleAuthor, Report(), "Annual Report_J. Smith"},
      {"prefix", with(titleAuthor, [](auto& s) { s.Prefix = "2004"; }), Report(), "2004_Annual Report_J. Smith"},
      {"suffix joined by one delimiter", with(titleAuthor, [](auto& s) { s.Suffix = "final"; }), Report(),
       "Annual Report_J. Smith_final"},
      {"suffix alone", with(Fields({}), [](auto& s) { s.Suffix = "final"; }), Report(), "final"},
      {"prefix alone", with(Fields({}), [](auto& s) { s.Prefix = "2004"; }), Report(), "2004"},
      {"prefix and suffix", with(Fields({}), [](auto& s) { s.Prefix = "a", s.Suffix = "z"; }), Report(), "a_z"},
      {"a single space counts as a prefix", with(Fields({"Title"}), [](auto& s) { s.Prefix = " "; }), Report(),
       " _Annual Report"},
      {"blank title adds no delimiter", titleAuthor, info([](auto& i) { i.Title = "   "; }), "J. Smith"},
      {"control characters and spaces only", Fields({"Title"}), info([](auto& i) { i.Title = "\t\x01 \x1f\r\n "; }),
       "A New Filename"},
      {"trimmed at both ends, inner spaces kept", Fields({"Title"}),
       info([](auto& i) { i.Title = std::string("\0\x02 Q  4\x7f \x1f", 10); }), "Q  4\x7f"},
      {"forbidden characters", Fields({"Title"}), info([](auto& i) { i.Title = "Q1/Q2: plan?"; }), "Q1_Q2_ plan_"},
      {"every forbidden character", Fields({"Title"}), info([](auto& i) { i.Title = R"(a\b/c:d*e"f?g<h>i|j)"; }),
       "a_b_c_d_e_f_g_h_i_j"},
      {"forbidden characters of the prefix", with(Fields({"Title"}), [](auto& s) { s.Prefix = "x:y"; }), Report(),
       "x_y_Annual Report"},
      {"empty delimiter", with(titleAuthor, [](auto& s) { s.Delimiter = ""; }), Report(), "Annual ReportJ. Smith"},
      {"three-character delimiter", with(titleAuthor, [](auto& s) { s.Delimiter = "-#-"; }), Report(),
       "Annual Report-#-J. Smith"},
      {"delimiter longer than the value", with(Fields({"Title"}), [](auto& s) { s.Delimiter = "-----"; }),
       info([](auto& i) { i.Title = "ab"; }), "ab"},
      {"long delimiter, nothing gathered", with(Fields({"Title"}), [](auto& s) { s.Delimiter = "-----"; }),
       info([](auto& i) { i.Title = ""; }), "A New Filename"},
      {"a delimiter between values is cleaned", with(titleAuthor, [](auto& s) { s.Delimiter = "/"; }), Report(),
       "Annual Report_J. Smith"},
      {"unknown label", Fields({"Colour", "Title"}), Report(), "Annual Report"},
      {"labels compare case-sensitively", Fields({"title"}), Report(), "A New Filename"},
      {"UTF-8 passes through", Fields({"Title"}),
       info([](auto& i) { i.Title = "R\xc3\xa9sum\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"; }),
       "R\xc3\xa9sum\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
      {"missing date", Fields({"Create DateTime"}), TSummaryInformation(), "30-12-1899 00-00"},
      {"missing count", Fields({"Page Count"}), TSummaryInformation(), "0"},
      {"missing edit time", Fields({"Edit DateTime"}), TSummaryInformation(), "30-12-1899 00-00"},
      {"edit time as a day count", Fields({"Edit DateTime"}), info([](auto& i) { i.EditTime = 45; }),
       "13-02-1900 00-00"},
      {"negative count", Fields({"Word Count"}), info([](auto& i) { i.WordCount = -5; }), "-5"},
      {"counts in decimal", Fields({"Character Count", "Page Count"}),
       info([](auto& i) { i.CharCount = 2147483647, i.PageCount = 10; }), "2147483647_10"},
  };
  for (const auto& c : cases) EXPECT_EQ(GatherName(c.settings, c.info), c.expected) << c.what;
}

TEST(GatherName, EveryLabelReadsItsOwnProperty) {
  TSummaryInformation info;
  // Each text is different, so a label that read the wrong property would show in the result.
  info.Title = "ti", info.Subject = "su", info.Author = "au", info.Keywords = "ke", info.Comments = "co";
  info.Template = "te", info.LastAuthor = "la", info.RevNumber = "re";
  info.PageCount = 1, info.WordCount = 2, info.CharCount = 3, info.EditTime = 1;
  // Day, month, hour and minute differ enough to reveal swapped parts. Seconds are dropped:
  // 14:07:32 prints as 14-07.
  DateTimeParts printed{2001, 2, 3, 4, 5, 6}, created{2002, 12, 31, 23, 59, 59}, saved{2004, 3, 5, 14, 7, 32};
  ASSERT_TRUE(TryEncodeDateTime(printed, info.LastPrinted));
  ASSERT_TRUE(TryEncodeDateTime(created, info.Created));
  ASSERT_TRUE(TryEncodeDateTime(saved, info.LastSaved));
  // The order of the labels sets the order of the values, so the edit time, one day after
  // 30-12-1899, comes before the printed date and the counts come last.
  const auto settings = Fields({"Title", "Subject", "Author", "Keywords", "Comment", "Template", "Last Author",
                                "Revision Number", "Edit DateTime", "Last Printed DateTime", "Create DateTime",
                                "Last Save DateTime", "Page Count", "Word Count", "Character Count"});
  EXPECT_EQ(GatherName(settings, info),
            "ti_su_au_ke_co_te_la_re_31-12-1899 00-00_03-02-2001 04-05_31-12-2002 23-59_05-03-2004 14-07_1_2_3");
}

// A planned-names list and disk of fixed contents for the numbering tests.
struct Numbering {
  TRenameRowVector rows;
  // Full paths that count as existing; the lookup is exact, including case.
  std::set<std::string> files;
  std::string Build(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info) {
    return BuildNewName(source, settings, info, rows, [this](const std::string& path) { return files.contains(path); });
  }
};

TEST(BuildNewName, NumbersPastFilesOnDiskAndPlannedNames) {
  TSummaryInformation report;
  report.Title = "Report";
  const auto title = Fields({"Title"}, true);
  struct Case {
    const char* what;
    TNamingSettings settings;
    std::set<std::string> files;
    // Each row gives the folder, the original name and the planned name, in that order.
    std::vector<TRenameRow> rows;
    const char* expected;
  };
  auto delimited = [&](const char* delimiter) {
    TNamingSettings s = title;
    s.Delimiter = delimiter;
    return s;
  };
  // Numbers start at 1 and the first free one wins. With 1 and 2 on disk and 3 planned the result
  // is 4; with 1 and 3 on disk the gap at 2 is taken. A clash needs the same folder, name, case
  // and extension, and a row whose folder lacks its final slash does not match. The delimiter
  // before the number is not cleaned, so an asterisk stays, unlike one between values.
  const Case cases[] = {
      {"a unique name still gets 1", title, {}, {}, "Report_1"},
      {"nothing gathered", Fields({}, true), {}, {}, "A New Filename_1"},
      {"files and a planned name",
       title,
       {"/docs/Report_1.doc", "/docs/Report_2.doc"},
       {{"/docs/", "x.doc", "Report_3.doc"}},
       "Report_4"},
      {"a gap is taken", title, {"/docs/Report_1.doc", "/docs/Report_3.doc"}, {}, "Report_2"},
      {"other folders, other extensions and other cases do not count",
       title,
       {"/other/Report_1.doc", "/docs/Report_1.xls", "/docs/report_1.doc"},
       {{"/other/", "a.doc", "Report_1.doc"}, {"/docs/", "a.doc", "Report_1.DOC"}, {"/docs", "a.doc", "Report_1.doc"}},
       "Report_1"},
      {"empty delimiter: the number follows directly", delimited(""), {"/docs/Report1.doc"}, {}, "Report2"},
      {"the number's delimiter is used as typed", delimited("*"), {}, {}, "Report*1"},
  };
  for (const auto& c : cases) {
    // A new one for each case, so no files or planned names carry over.
    Numbering n;
    n.files = c.files;
    n.rows.Rows = c.rows;
    EXPECT_EQ(n.Build("/docs/a.doc", c.settings, report), c.expected) << c.what;
  }
}

TEST(BuildNewName, DocumentWithoutExtensionNumbersBareNames) {
  TSummaryInformation report;
  report.Title = "Report";
  Numbering n;
  // Without an extension the candidates are compared as they are: 1 is on disk and 2 is planned,
  // which leaves 3.
  n.files = {"/docs/Report_1"};
  n.rows.Rows = {{"/docs/", "b", "Report_2"}};
  EXPECT_EQ(n.Build("/docs/a", Fields({"Title"}, true), report), "Report_3");
}

TEST(BuildNewName, AFolderOfTheCandidatesNameDoesNotBlockTheNumber) {
  test::TempFolder folder;
  // FileExists does not count a folder, so number 1 is free although the path is taken.
  std::filesystem::create_directory(folder.Path() + "Report_1.doc");
  folder.Write("Report_2.doc", "x");
  TSummaryInformation report;
  report.Title = "Report";
  TRenameRowVector rows;
  const std::string source = folder.Path() + "a.doc";
  EXPECT_EQ(BuildNewName(source, Fields({"Title"}, true), report, rows, FileExists), "Report_1");
  // Once a file replaces the folder, 1 and 2 are both taken and the same call gives 3.
  std::filesystem::remove(folder.Path() + "Report_1.doc");
  folder.Write("Report_1.doc", "x");
  EXPECT_EQ(BuildNewName(source, Fields({"Title"}, true), report, rows, FileExists), "Report_3");
}

TEST(NameInList, MatchesFolderAndNameExactly) {
  TRenameRowVector rows;
  EXPECT_FALSE(NameInList("/docs/Report_1.doc", rows));
  rows.Rows = {{"/docs/", "a.doc", "Report_1.doc"}, {"/docs/sub/", "b.doc", "Memo_1.doc"}};
  EXPECT_TRUE(NameInList("/docs/Report_1.doc", rows));
  EXPECT_TRUE(NameInList("/docs/sub/Memo_1.doc", rows));
  // Memo_1.doc is planned only in the subfolder, so the same name one level up is free.
  EXPECT_FALSE(NameInList("/docs/Memo_1.doc", rows));
  EXPECT_FALSE(NameInList("/docs/report_1.doc", rows));
  EXPECT_FALSE(NameInList("/Docs/Report_1.doc", rows));
  EXPECT_FALSE(NameInList("/docs/a.doc", rows)) << "original names are not planned names";
}

}  // namespace
}  // namespace quorvane
