/*
 * Checks how a document's new name is made, from its properties to a free name of legal length.
 * GatherName joins prefix, field values and suffix with the delimiter and cleans the text;
 * BuildNewName does the same, cuts the field part to fit and, when numbering is on, looks for the
 * first number that is free both on disk and among the planned names, which NameInList looks up.
 * Most tests are tables whose first column names the case in a failure message. Disk contents come
 * from a set of paths, except in one test that uses a real folder.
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

// The usual document of the tables: a title and an author, with dates, counts and editing time
// left at their defaults. A case that changes only the title therefore still ends in "J. Smith"
// when the author is a field.
TSummaryInformation Report() {
  TSummaryInformation info;
  info.Title = "Annual Report";
  info.Author = "J. Smith";
  return info;
}

// The fields as they join, without the placeholder rules, which placeholder_values_test tests.
TNamingSettings Fields(std::vector<std::string> labels, bool autoIncrement = false) {
  // The delimiter and the date format keep their defaults, and the expected names rely on that: an
  // underscore between values, and dates with the day first.
  TNamingSettings settings;
  settings.Labels = std::move(labels);
  settings.AutoIncrement = autoIncrement;
  settings.PassOverPlaceholders = false;
  return settings;
}

TEST(GatherName, BuildsNamesFromSettingsAndProperties) {
  struct Case {
    const char* what;
    TNamingSettings settings;
    TSummaryInformation info;
    const char* expected;
  };
  // Takes the settings by value, so one case's change does not reach titleAuthor, which many cases
  // share.
  auto with = [](TNamingSettings s, auto change) {
    change(s);
    return s;
  };
  // Starts from a fresh Report() each time and changes only what the case is about.
  auto info = [](auto change) {
    TSummaryInformation i = Report();
    change(i);
    return i;
  };
  const auto titleAuthor = Fields({"Title", "Author"});
  // A value that is blank after trimming is left out together with its delimiter, so a title of
  // three spaces gives "J. Smith" and not "_J. Smith". A prefix is not trimmed: a single space
  // stays and is followed by a delimiter. Each forbidden character becomes one underscore, in the
  // prefix and in delimiters between values too. The title that begins with a zero byte is built
  // with its length, 9, since a plain literal would end at that byte.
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
       info([](auto& i) { i.Title = std::string("\0\x02 Q  4 \x1f", 9); }), "Q  4"},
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
      {"missing count", Fields({"Page Count"}), TSummaryInformation(), "0"},
      {"negative count", Fields({"Word Count"}), info([](auto& i) { i.WordCount = -5; }), "-5"},
      {"counts in decimal", Fields({"Character Count", "Page Count"}),
       info([](auto& i) { i.CharCount = 2147483647, i.PageCount = 10; }), "2147483647_10"},
  };
  for (const auto& c : cases) EXPECT_EQ(GatherName(c.settings, c.info), c.expected) << c.what;
}

// Each property holds a value of its own, so a label that read its neighbour's property would
// change the joined name at that place.
TEST(GatherName, EveryLabelReadsItsOwnProperty) {
  TSummaryInformation info;
  info.Title = "ti", info.Subject = "su", info.Author = "au", info.Keywords = "ke", info.Comments = "co";
  info.Template = "te", info.LastAuthor = "la", info.RevNumber = "re";
  info.PageCount = 1, info.WordCount = 2, info.CharCount = 3, info.EditTime = 1;
  info.Category = "ca", info.Manager = "ma", info.Company = "cm", info.Heading = "he";
  // The seconds differ from zero to show that they are dropped: 14:07:32 appears as "14-07".
  DateTimeParts printed{2001, 2, 3, 4, 5, 6}, created{2002, 12, 31, 23, 59, 59}, saved{2004, 3, 5, 14, 7, 32};
  // A failed encoding ends the test here, where the cause is plain; otherwise the name would later
  // be wrong for a less obvious reason.
  ASSERT_TRUE(TryEncodeDateTime(printed, info.LastPrinted));
  ASSERT_TRUE(TryEncodeDateTime(created, info.Created));
  ASSERT_TRUE(TryEncodeDateTime(saved, info.LastSaved));
  // Values follow the order of the chosen labels and not the order of the label list, which is why
  // the heading comes last here.
  const auto settings =
      Fields({"Title", "Subject", "Author", "Keywords", "Comment", "Template", "Last Author", "Revision Number",
              "Edit DateTime", "Last Printed DateTime", "Create DateTime", "Last Save DateTime", "Page Count",
              "Word Count", "Character Count", "Category", "Manager", "Company", "Heading"});
  EXPECT_EQ(GatherName(settings, info),
            "ti_su_au_ke_co_te_la_re_1m_03-02-2001 04-05_31-12-2002 23-59_05-03-2004 14-07_1_2_3_ca_ma_cm_he");
}

// Values that would otherwise make a name split over lines, or a date out of nothing.
TEST(GatherName, ControlCharactersMissingDatesEditingTimeAndIsoDates) {
  // LastPrinted stays unset on purpose; the ISO case with a zero date relies on it to show that
  // the missing date adds nothing before the creation date.
  TSummaryInformation dated;
  ASSERT_TRUE(TryEncodeDateTime({2004, 3, 5, 14, 7, 32}, dated.Created));
  ASSERT_TRUE(TryEncodeDateTime({1999, 12, 31, 9, 0, 0}, dated.LastSaved));
  // One minute past the zero date, 30 December 1899 at 00:00. Only the exact zero counts as
  // missing, so this value must appear in the name.
  TSummaryInformation midnightOfDayZero;
  ASSERT_TRUE(TryEncodeDateTime({1899, 12, 30, 0, 1, 0}, midnightOfDayZero.LastPrinted));
  // Takes a std::string so that a title with a zero byte inside arrives whole when the case gives
  // its length.
  auto titled = [](std::string title) {
    TSummaryInformation i = Report();
    i.Title = std::move(title);
    return i;
  };
  // The time is in minutes. From 60 on it is written as hours and two-digit minutes: 90 gives
  // "1h30m", and 26 * 60 + 5 gives "26h05m". Zero and negative times count as no value.
  auto edited = [](std::int32_t minutes) {
    TSummaryInformation i = Report();
    i.EditTime = minutes;
    return i;
  };
  auto iso = [](TNamingSettings s) {
    s.IsoDates = true;
    return s;
  };
  const auto titleAuthor = Fields({"Title", "Author"});
  const auto editAuthor = Fields({"Edit DateTime", "Author"});
  auto zeroDateThenSuffix = Fields({"Create DateTime"});
  zeroDateThenSuffix.Suffix = "x";
  // A run of control characters inside a value becomes one space, but real spaces beside it stay:
  // "a \t b" keeps its two spaces and gains one for the tab, three in all. Runs at the ends are
  // trimmed away. Delete is written in octal before a letter b, because a hexadecimal escape would
  // take that letter as another digit. The largest editing time is 35791394 * 60 + 7 minutes.
  const struct {
    const char* what;
    TNamingSettings settings;
    TSummaryInformation info;
    const char* expected;
  } cases[] = {
      {"a line break becomes a space", titleAuthor, titled("Line1\nLine2"), "Line1 Line2_J. Smith"},
      {"a run of controls is one space", titleAuthor, titled("a\r\n\t\x01\x1f\177b"), "a b_J. Smith"},
      {"spaces around a run stay", titleAuthor, titled("a \t b"), "a   b_J. Smith"},
      {"separate runs, separate spaces", titleAuthor, titled("a\tb\nc"), "a b c_J. Smith"},
      {"delete inside", titleAuthor, titled("a\177b"), "a b_J. Smith"},
      {"delete at the ends goes", titleAuthor, titled("\x7f a\x7f"), "a_J. Smith"},
      {"only controls: nothing, no delimiter", titleAuthor, titled("\x7f\n\x7f"), "J. Smith"},
      {"a zero byte inside is a control too", titleAuthor, titled(std::string("a\0b", 3)), "a b_J. Smith"},
      {"printable ASCII and UTF-8 untouched", titleAuthor, titled("~!\xc3\xa9\x80"), "~!\xc3\xa9\x80_J. Smith"},
      {"zero date: nothing, no delimiter", Fields({"Create DateTime", "Author"}), Report(), "J. Smith"},
      {"zero dates only", Fields({"Last Printed DateTime", "Create DateTime", "Last Save DateTime"}), Report(),
       "A New Filename"},
      {"a minute after the zero date counts", Fields({"Last Printed DateTime"}), midnightOfDayZero, "30-12-1899 00-01"},
      {"zero date before a suffix", zeroDateThenSuffix, Report(), "x"},
      {"dates day first", Fields({"Create DateTime", "Last Save DateTime"}), dated,
       "05-03-2004 14-07_31-12-1999 09-00"},
      {"ISO dates", iso(Fields({"Create DateTime", "Last Save DateTime"})), dated, "2004-03-05 14-07_1999-12-31 09-00"},
      {"ISO: a zero date is still nothing", iso(Fields({"Last Printed DateTime", "Create DateTime"})), dated,
       "2004-03-05 14-07"},
      {"ISO leaves texts and counts", iso(Fields({"Title", "Page Count"})), Report(), "Annual Report_0"},
      {"no editing time", editAuthor, edited(0), "J. Smith"},
      {"a negative editing time is none", editAuthor, edited(-5), "J. Smith"},
      {"one minute", editAuthor, edited(1), "1m_J. Smith"},
      {"under an hour", editAuthor, edited(45), "45m_J. Smith"},
      {"59 minutes", editAuthor, edited(59), "59m_J. Smith"},
      {"one hour", editAuthor, edited(60), "1h00m_J. Smith"},
      {"an hour and a half", editAuthor, edited(90), "1h30m_J. Smith"},
      {"over a day, minutes in two digits", editAuthor, edited(26 * 60 + 5), "26h05m_J. Smith"},
      {"ISO leaves the editing time", iso(editAuthor), edited(90), "1h30m_J. Smith"},
      {"the largest editing time", Fields({"Edit DateTime"}), edited(2147483647), "35791394h07m"},
  };
  for (const auto& c : cases) EXPECT_EQ(GatherName(c.settings, c.info), c.expected) << c.what;
}

// Names that would hide the document or read as something else.
TEST(GatherName, NoHiddenNamesAndNothingInvisible) {
  auto titled = [](std::string title) {
    TSummaryInformation i = Report();
    i.Title = std::move(title);
    return i;
  };
  auto prefixed = [](std::string prefix) {
    TNamingSettings s = Fields({"Title"});
    s.Prefix = std::move(prefix);
    return s;
  };
  auto suffixed = [](std::string suffix) {
    TNamingSettings s = Fields({"Title"});
    s.Suffix = std::move(suffix);
    return s;
  };
  const auto title = Fields({"Title"});
  // Leading dots are dropped from the joined name, not from each part: prefix ".." and title "x"
  // join to ".._x", which becomes "_x". Invisible characters vanish without a trace, while line
  // separators and C1 controls turn into a space like other controls. Removal has to go on until
  // nothing more matches: taking E2 80 AE out of E2 E2 80 AE 80 AE brings the outer three bytes
  // together as the same character, which must go as well. Split literals keep a following letter
  // b out of the hexadecimal escape.
  const struct {
    const char* what;
    TNamingSettings settings;
    TSummaryInformation info;
    const char* expected;
  } cases[] = {
      {"a dot", title, titled("."), "A New Filename"},
      {"two dots", title, titled(".."), "A New Filename"},
      {"a way up", title, titled("../x"), "_x"},
      {"a hidden name", title, titled(".profile"), "profile"},
      {"dots inside stay", title, titled("v1.2..3."), "v1.2..3."},
      {"a prefix of dots", prefixed(".."), titled("x"), "_x"},
      {"dots before a suffix", suffixed("s"), titled(".."), "_s"},
      {"a suffix of dots alone", suffixed(".s"), titled(""), "s"},
      {"right-to-left override", title, titled("invoice\u202Efdp.exe"), "invoicefdp.exe"},
      {"every bidirectional control", title, titled("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j"),
       "abcdefghij"},
      {"marks, zero-width characters and the byte-order mark", title,
       titled("\uFEFFa\u200Bb\u200Cc\u200Dd\u200Ee\u200Ff\u2060g"), "abcdefg"},
      {"invisible characters around a value", title, titled("\u200B x \uFEFF"), "x"},
      {"an override in the prefix", prefixed("\u202E"), titled("x"), "_x"},
      {"next line is a control", title, titled("a\u0085b"), "a b"},
      {"line and paragraph separators are controls", title, titled("a\u2028\u2029\nb\u2029"), "a b"},
      {"other C1 controls too", title, titled("a\u0080\u009Fb"), "a b"},
      {"characters next to them stay", title, titled("\u00A0\u2027\u202F\u206A"), "\u00A0\u2027\u202F\u206A"},
      // Stray bytes around a character that goes must not come to make one that goes too.
      {"an override of stray bytes around a mark", title, titled("\xE2\xE2\x80\xAE\x80\xAEx"), "x"},
      {"private use of stray bytes around private use", title, titled("k\xEE\xEE\x8C\x8C\x8C\x8Cp"), "kp"},
      {"a next line of stray bytes around a mark", title,
       titled("a\xC2\u200B\x85"
              "b"),
       "ab"},
      {"stray bytes alone stay", title,
       titled("a\xE2\x80"
              "b"),
       "a\xE2\x80"
       "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(GatherName(c.settings, c.info), c.expected) << c.what;
}

// A planned-names list and disk of fixed contents for the numbering tests.
struct Numbering {
  TRenameRowVector rows;
  std::set<std::string> files;
  // The set plays the disk: a path exists when it is in files, compared byte for byte, so
  // "/docs/report_1.doc" does not stand in the way of "/docs/Report_1.doc".
  std::string Build(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info) {
    return BuildNewName(source, settings, info, rows, [this](const std::string& path) { return files.contains(path); });
  }
};

TEST(BuildNewName, NumbersPastFilesOnDiskAndPlannedNames) {
  TSummaryInformation report;
  report.Title = "Report";
  // Numbering is on here, unlike in the GatherName tables.
  const auto title = Fields({"Title"}, true);
  struct Case {
    const char* what;
    TNamingSettings settings;
    std::set<std::string> files;
    std::vector<TRenameRow> rows;
    const char* expected;
  };
  auto delimited = [&](const char* delimiter) {
    TNamingSettings s = title;
    s.Delimiter = delimiter;
    return s;
  };
  // The search begins at 1 and takes the first number free in both places: with 1 and 2 on disk
  // and 3 planned it gives 4, and with 1 and 3 on disk it fills the gap with 2. A planned name
  // counts only if its folder matches exactly, so a row whose folder is "/docs" without the final
  // slash blocks nothing. The delimiter before the number is not cleaned, which is why "*"
  // survives.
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
    // A new object for each case keeps files and rows from one case out of the next.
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
  // The source has no extension, so candidates are looked up as bare names: 1 is on disk, 2 is
  // planned, and 3 is free.
  n.files = {"/docs/Report_1"};
  n.rows.Rows = {{"/docs/", "b", "Report_2"}};
  EXPECT_EQ(n.Build("/docs/a", Fields({"Title"}, true), report), "Report_3");
}

// Uses the real FileExists, which must answer no for a folder; the set used by the other tests
// cannot show that difference.
TEST(BuildNewName, AFolderOfTheCandidatesNameDoesNotBlockTheNumber) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path() + "Report_1.doc");
  folder.Write("Report_2.doc", "x");
  TSummaryInformation report;
  report.Title = "Report";
  TRenameRowVector rows;
  const std::string source = folder.Path() + "a.doc";
  EXPECT_EQ(BuildNewName(source, Fields({"Title"}, true), report, rows, FileExists), "Report_1");
  // The folder has to go before a file of the same name can be written. After that, 1 and 2 are
  // both files and the answer moves to 3.
  std::filesystem::remove(folder.Path() + "Report_1.doc");
  folder.Write("Report_1.doc", "x");
  EXPECT_EQ(BuildNewName(source, Fields({"Title"}, true), report, rows, FileExists), "Report_3");
}

// Every name fits 255 bytes with its extension: the part made of the fields is cut at a character
// boundary and loses trailing spaces and delimiters; numbering, suffix and extension stay whole.
TEST(BuildNewName, NamesFitTheFileSystem) {
  const std::string e = "\u00e9";          // two bytes
  const std::string ideograph = "\u65e5";  // three bytes
  // The string constructor that repeats takes a single char, so characters of several bytes need
  // this loop.
  auto repeat = [](const std::string& unit, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += unit;
    return text;
  };
  struct Case {
    const char* what;
    std::string title;
    bool numbered;
    std::string suffix;
    std::string expected;  // without the extension ".docx"
  };
  // With ".docx" 250 bytes remain for the rest. Three-byte characters fill 249 of them, 83
  // characters, since an 84th would need 252. Suffix and number are set aside first: "_end" and
  // "_1" together leave 244 for the title. In the case with 247 letters the cut at 250 keeps " _ "
  // behind them, and those three bytes are then stripped.
  const Case cases[] = {
      // 250 + ".docx" = 255
      {"ASCII just under", std::string(249, 'a'), false, "", std::string(249, 'a')},
      {"ASCII at the bound", std::string(250, 'a'), false, "", std::string(250, 'a')},
      {"ASCII over the bound", std::string(251, 'a'), false, "", std::string(250, 'a')},
      {"ASCII far over the bound", std::string(100'000, 'a'), false, "", std::string(250, 'a')},
      {"two-byte characters at the bound", repeat(e, 125), false, "", repeat(e, 125)},
      {"two-byte characters over it: cut before the one that does not fit", "a" + repeat(e, 125), false, "",
       "a" + repeat(e, 124)},
      {"three-byte characters over it", repeat(ideograph, 100), false, "", repeat(ideograph, 83)},
      // "_1" takes two bytes: 248 are left.
      {"numbered, at the bound", std::string(248, 'a'), true, "", std::string(248, 'a') + "_1"},
      {"numbered, over it", std::string(249, 'a'), true, "", std::string(248, 'a') + "_1"},
      {"numbered three-byte characters", repeat(ideograph, 90), true, "", repeat(ideograph, 82) + "_1"},
      // "_end" takes four bytes: 246 are left for the title.
      {"suffix, at the bound", std::string(246, 'a'), false, "end", std::string(246, 'a') + "_end"},
      {"suffix, over it: the suffix stays", std::string(300, 'a'), false, "end", std::string(246, 'a') + "_end"},
      {"suffix and numbering", std::string(300, 'a'), true, "end", std::string(244, 'a') + "_end_1"},
      {"a cut leaves no trailing spaces or delimiters", std::string(247, 'a') + " _ _ b", false, "",
       std::string(247, 'a')},
      {"nor before the suffix", std::string(243, 'a') + "  __  bbbbbb", false, "end", std::string(243, 'a') + "_end"},
  };
  for (const Case& c : cases) {
    TSummaryInformation info;
    info.Title = c.title;
    TNamingSettings settings = Fields({"Title"}, c.numbered);
    settings.Suffix = c.suffix;
    Numbering n;
    const std::string name = n.Build("/docs/a.docx", settings, info);
    EXPECT_EQ(name, c.expected) << c.what;
    // The 5 is the length of ".docx", which the returned name does not include.
    EXPECT_LE(name.size() + 5, kMaxFileNameBytes) << c.what;
  }
}

// The room left for the title depends on the number's own length, so the search may have to
// shorten the title while it is running.
TEST(BuildNewName, RoomForTheNumbersDigits) {
  TSummaryInformation info;
  info.Title = std::string(300, 'a');
  Numbering n;
  // Names of 248 a's with the numbers 1 to 9 are taken; 10 needs one more digit, so one a goes.
  for (int i = 1; i <= 9; ++i) n.files.insert("/docs/" + std::string(248, 'a') + "_" + std::to_string(i) + ".docx");
  // "_10" takes three bytes and leaves 247 letters. That is a different base name, so counting
  // starts over and 1 is free.
  EXPECT_EQ(n.Build("/docs/a.docx", Fields({"Title"}, true), info), std::string(247, 'a') + "_1")
      << "the shorter name is free again from 1";
  // With the single digits of the shorter base taken as well, "_10" fits behind 247 letters and no
  // further letter has to go.
  for (int i = 1; i <= 9; ++i) n.files.insert("/docs/" + std::string(247, 'a') + "_" + std::to_string(i) + ".docx");
  const std::string name = n.Build("/docs/a.docx", Fields({"Title"}, true), info);
  EXPECT_LE(name.size() + 5, kMaxFileNameBytes);
  EXPECT_EQ(name, std::string(247, 'a') + "_10");
}

TEST(BuildNewName, ANameThatCannotFitIsRefused) {
  TSummaryInformation info;
  info.Title = "Report";
  // The dot and 252 letters make 253 bytes, leaving 2 of the 255 for the name.
  const std::string longExtension = "." + std::string(252, 'x');
  Numbering n;
  EXPECT_EQ(n.Build("/docs/a" + longExtension, Fields({"Title"}), info), "Re") << "2 + 253 bytes fit";
  // "_1" would use up both remaining bytes and leave nothing of the title, so the call throws
  // instead of returning a bare number.
  EXPECT_THROW(n.Build("/docs/a" + longExtension, Fields({"Title"}, true), info), ENameTooLong)
      << "the numbering leaves no room";
  TNamingSettings longSuffix = Fields({"Title"});
  // At 260 bytes the suffix alone is over the limit, and a suffix is never cut, so shortening the
  // title cannot help.
  longSuffix.Suffix = std::string(260, 's');
  // Written out as try and catch because the error's path is checked too; ADD_FAILURE covers the
  // case where nothing is thrown.
  try {
    n.Build("/docs/a.doc", longSuffix, info);
    ADD_FAILURE() << "a suffix longer than any name was accepted";
  } catch (const ENameTooLong& error) {
    EXPECT_EQ(error.Path(), "/docs/a.doc");
  }
}

TEST(NameInList, MatchesFolderAndNameExactly) {
  TRenameRowVector rows;
  EXPECT_FALSE(NameInList("/docs/Report_1.doc", rows));
  // The two rows differ in folder and in name, so the checks below can pair one row's folder with
  // the other's name and expect no match.
  rows.Rows = {{"/docs/", "a.doc", "Report_1.doc"}, {"/docs/sub/", "b.doc", "Memo_1.doc"}};
  EXPECT_TRUE(NameInList("/docs/Report_1.doc", rows));
  EXPECT_TRUE(NameInList("/docs/sub/Memo_1.doc", rows));
  EXPECT_FALSE(NameInList("/docs/Memo_1.doc", rows));
  EXPECT_FALSE(NameInList("/docs/report_1.doc", rows));
  EXPECT_FALSE(NameInList("/Docs/Report_1.doc", rows));
  EXPECT_FALSE(NameInList("/docs/a.doc", rows)) << "original names are not planned names";
}

}  // namespace
}  // namespace quorvane
