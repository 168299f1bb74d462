/*
 * Checks value screening and name building against tables of expected results. The first two tests
 * cover ScreenValue, for what is left of a value and why it was passed over, and which field
 * labels are screened at all. The later tests go one level up: Document and Items make the fields
 * and the settings, GatherName turns them into a name, and NameSources records which field gave
 * each part. Settings left at their defaults shape the expected names, so a changed default can
 * fail these tests.
 */
#include "naming/placeholder_values.h"

#include <gtest/gtest.h>

#include "naming/name_sources.h"
#include "naming/new_name.h"

namespace quorvane {
namespace {

constexpr auto kPlaceholder = TPassReason::Placeholder;
constexpr auto kFileName = TPassReason::FileName;

TEST(ScreenValue, PassesOverPlaceholdersProducerStringsAndFileNames) {
  struct Case {
    const char* value;
    const char* kept;  // what is left of it; "" when it counts as none
    // No reason means the value is usable, though it may have been altered:
    // "annual_report_2004.Docx" is kept as "annual report 2004".
    std::optional<TPassReason> reason;
  };
  // Near misses stand beside the values they resemble, so a pattern made too wide fails: "Book1"
  // is passed over but "Book 2" stays, and "Slide 1" goes but "Slide" stays. Where two reasons
  // could fit, the case fixes which one wins: "Untitled.pages" counts as a file name, not as a
  // placeholder.
  const Case cases[] = {
      {"The Google File System", "The Google File System", std::nullopt},
      {"Is Boost Broken?", "Is Boost Broken?", std::nullopt},
      // Producers' prefixes go; what is left is judged on its own.
      {"Microsoft Word - Market Failure", "Market Failure", std::nullopt},
      {"Microsoft PowerPoint \xE2\x80\x93 Roadmap 2024", "Roadmap 2024", std::nullopt},
      {"microsoft excel - Budget", "Budget", std::nullopt},
      {"Microsoft Word - MarketFailure.doc", "", kFileName},
      {"Microsoft Word - Document1", "", kPlaceholder},
      {"Microsoft Word - Microsoft Word - Untitled", "", kPlaceholder},
      {"Microsoft Wordsmith - Tales", "Microsoft Wordsmith - Tales", std::nullopt},
      // File names: the extension goes, underscores are spaces, and one word is no title.
      {"paper.dvi", "", kFileName},
      {"GopherCon.key", "", kFileName},
      {"icfp97.PDF", "", kFileName},
      {"rados-pdsw.tex", "", kFileName},
      {"2016GFinalOfficeDetail.xlsx", "", kFileName},
      {"2024 General Election.xlsx", "2024 General Election", std::nullopt},
      {"annual_report_2004.Docx", "annual report 2004", std::nullopt},
      {"Untitled.pages", "", kFileName},
      {"thesis.docx.pdf", "", kFileName},
      {"Market Failure.doc.pdf", "Market Failure", std::nullopt},
      {"Notes .doc .pdf", "", kFileName},
      {".pdf", "", kFileName},
      {"Microsoft_Word_-_Annual_Report.doc", "Annual Report", std::nullopt},
      {"_ ~/x .doc", "", kFileName},
      {"__[__.doc ____.doc", "", kFileName},
      {"Version 2.0", "Version 2.0", std::nullopt},
      {"Smith et al.", "Smith et al.", std::nullopt},
      {"A.B. Testing.html", "A.B. Testing", std::nullopt},
      // Default titles, any case, any number.
      {"PowerPoint Presentation", "", kPlaceholder},
      {"powerpoint-pr\xC3\xA4sentation", "", kPlaceholder},
      {"POWERPOINT-PR\xC3\x84SENTATION", "", kPlaceholder},
      {"Pr\xC3\xA9sentation PowerPoint", "", kPlaceholder},
      {"Presentaci\xC3\xB3n de PowerPoint", "", kPlaceholder},
      {"Presentazione di PowerPoint", "", kPlaceholder},
      {"Untitled", "", kPlaceholder},
      {"  untitled document ", "", kPlaceholder},
      {"Document", "", kPlaceholder},
      {"Document1", "", kPlaceholder},
      {"Document 12", "", kPlaceholder},
      {"Slide 1", "", kPlaceholder},
      {"Slide 17", "", kPlaceholder},
      {"Folie 3", "", kPlaceholder},
      {"Diapositive 2", "", kPlaceholder},
      {"Diapositiva 9", "", kPlaceholder},
      {"Dia 4", "", kPlaceholder},
      {"No Slide Title", "", kPlaceholder},
      {"Presentation title", "", kPlaceholder},
      {"Click to edit Master title style", "", kPlaceholder},
      {"Title", "", kPlaceholder},
      {"Heading 1", "", kPlaceholder},
      {"Book1", "", kPlaceholder},
      {"Sheet1", "", kPlaceholder},
      {"Ohne Titel", "", kPlaceholder},
      {"Sans titre", "", kPlaceholder},
      {"Sin t\xC3\xADtulo", "", kPlaceholder},
      {"Senza titolo", "", kPlaceholder},
      {"Sem t\xC3\xADtulo", "", kPlaceholder},
      {"Naamloos", "", kPlaceholder},
      {"Book 2", "Book 2", std::nullopt},
      {"Slide Rules", "Slide Rules", std::nullopt},
      {"Documents of the Council", "Documents of the Council", std::nullopt},
      {"Slide", "Slide", std::nullopt},
      // Prompts in square brackets.
      {"[Topic]", "", kPlaceholder},
      {"[Your organization Name]", "", kPlaceholder},
      {"[TEST TITLE]", "", kPlaceholder},
      {"[1] Results", "[1] Results", std::nullopt},
      // Addresses, identifiers and paths.
      {"https://www.qbilt.org", "", kPlaceholder},
      {"www.example.com", "", kPlaceholder},
      {"jane.doe@example.org", "", kPlaceholder},
      {"doi:10.1145/3132747", "", kPlaceholder},
      {"10.1109/5.771073", "", kPlaceholder},
      {"10.5 Reasons", "10.5 Reasons", std::nullopt},
      {"/home/jane/thesis", "", kFileName},
      {"C:\\Users\\jane\\report", "", kFileName},
      {"file:///VBOXSVR/shared/empty.html", "", kFileName},
      {"Q&A: what now", "Q&A: what now", std::nullopt},
      // Nothing but punctuation.
      {"()", "", kPlaceholder},
      {"\xE2\x80\x93", "", kPlaceholder},
      {"- * -", "", kPlaceholder},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", std::nullopt},
      {"\xC3\x9C", "\xC3\x9C", std::nullopt},
      {"", "", TPassReason::Empty},
  };
  for (const Case& c : cases) {
    const TScreenedValue screened = ScreenValue(c.value);
    // The input is printed on failure because the cases have no names, and EXPECT lets the rest of
    // the table run.
    EXPECT_EQ(screened.value, c.kept) << c.value;
    EXPECT_EQ(screened.passed, c.reason) << c.value;
  }
}

TEST(ScreenValue, AppliesToTitleSubjectAndHeadingOnly) {
  // Labels match by exact case: "Title" is screened, "title" is not.
  for (const char* label : {"Title", "Subject", "Heading"}) EXPECT_TRUE(IsScreenedField(label)) << label;
  for (const char* label : {"Template", "Author", "Company", "Comment", "Keywords", "title"})
    EXPECT_FALSE(IsScreenedField(label)) << label;
}

// Template and Author hold values shaped like a file name and a mail address, so a test that names
// those fields shows that screening leaves them alone.
TSummaryInformation Document(const std::string& title, const std::string& heading) {
  TSummaryInformation info;
  info.Title = title;
  info.Heading = heading;
  info.Template = "Normal.dotm";
  info.Author = "jane@example.org";
  return info;
}

// Each string is one part of the name, and the bars inside it separate alternatives for that part.
// Every other setting keeps its default.
TNamingSettings Items(std::vector<std::string> items) {
  TNamingSettings settings;
  settings.Labels = std::move(items);
  return settings;
}

// The first alternative that gives a value after the rules gives the part; a part repeats no
// value of the one before it only when the fields say so.
TEST(NameSources, TheFirstAlternativeWithAValueGivesThePart) {
  struct Case {
    const char* what;
    TNamingSettings settings;
    TSummaryInformation info;
    const char* name;
  };
  TNamingSettings kept = Items({"Title | Heading"});
  // With the rule off, the same item takes the placeholder title and never reaches the heading.
  kept.PassOverPlaceholders = false;
  // An alternative that is empty, passed over or unknown gives way to the next: "Titel" names no
  // field, so "H" comes from Heading. When none is left, the name is "A New Filename". The values
  // also become fit for a file name, which is why "Is Boost Broken?" ends in an underscore here.
  const Case cases[] = {
      {"title first", Items({"Title | Heading"}), Document("Buffer Overflows", "Buffer Overflows"), "Buffer Overflows"},
      {"placeholder title", Items({"Title|Heading"}), Document("PowerPoint Presentation", "Is Boost Broken?"),
       "Is Boost Broken_"},
      {"empty title", Items({"Title | Heading"}), Document("", "Heading Only"), "Heading Only"},
      {"neither", Items({"Title | Heading"}), Document("Untitled", ""), "A New Filename"},
      {"alternatives reversed", Items({"Heading | Title"}), Document("The Title", "The Heading"), "The Heading"},
      {"rules off", kept, Document("PowerPoint Presentation", "Is Boost Broken?"), "PowerPoint Presentation"},
      {"other fields keep their values", Items({"Template", "Author"}), Document("", ""),
       "Normal.dotm_jane@example.org"},
      {"unknown alternative", Items({"Titel | Heading"}), Document("T", "H"), "H"},
      {"a date falls back", Items({"Last Printed DateTime | Title"}), Document("Printed Never", ""), "Printed Never"},
      {"private-use characters go from any value", Items({"Author"}),
       [] {
         // Built in place because Document fixes the author. Author is not a screened field, so
         // this shows that dropping these characters does not depend on screening.
         TSummaryInformation info;
         info.Author = "Ada\xEF\x82\xAB Lovelace\xF3\xB0\x80\x80";
         return info;
       }(),
       "Ada Lovelace"},
  };
  for (const Case& c : cases) EXPECT_EQ(GatherName(c.settings, c.info), c.name) << c.what;
}

TEST(NameSources, SayWhichFieldGaveEachPartAndWhatWasPassedOver) {
  const TNameSources sources =
      NameSources(Items({"Title | Heading", "Subject"}), Document("PowerPoint Presentation", "Is Boost Broken?"));
  // Each entry holds the item as written, the field that gave the part, its value, and the
  // alternatives passed over with their reasons. The value keeps its question mark, unlike in the
  // name GatherName makes. When nothing gives a part, field and value are both empty.
  const TNameSources expected = {
      {"Title | Heading", "Heading", "Is Boost Broken?", {{"Title", "PowerPoint Presentation", kPlaceholder}}},
      {"Subject", "", "", {{"Subject", "", TPassReason::Empty}}}};
  EXPECT_EQ(sources, expected);
  // One line per item, with no newline after the last. An empty field is worded differently from a
  // value that was passed over.
  EXPECT_EQ(DescribeNameSources(sources),
            "Heading: Is Boost Broken? (Title \"PowerPoint Presentation\" passed over: a placeholder)\n"
            "Subject: nothing (Subject is empty)");
  EXPECT_EQ(DescribeNameSources(NameSources(Items({"Title"}), Document("paper.dvi", ""))),
            "Title: nothing (Title \"paper.dvi\" passed over: a file name)");
  // Spaces around a bar are optional and trimmed, while those inside a label stay, as in "Last
  // Author". JoinedItem writes the spaced form, so "Title|Heading" comes back as "Title |
  // Heading".
  EXPECT_EQ(ItemLabels("Title|Heading"), (std::vector<std::string>{"Title", "Heading"}));
  EXPECT_EQ(ItemLabels(" Title  |  Last Author "), (std::vector<std::string>{"Title", "Last Author"}));
  EXPECT_EQ(JoinedItem({"Title", "Heading"}), "Title | Heading");
}

}  // namespace
}  // namespace quorvane
