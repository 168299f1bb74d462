// The heading is read only when the name uses it, and then names each document that qualifies.
#include "naming/heading_field.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "naming/field_values.h"

namespace quorvane {
namespace {

// Stands in for the disk. Both readers capture this object by pointer, so it must outlive them;
// headingsRead keeps the paths in the order they were asked for.
struct TFakeDocuments {
  std::map<std::string, std::string> titles;  // the documents that qualify
  std::vector<std::string> headingsRead;

  // A path missing from titles is not a document, while a path with an empty title still
  // qualifies.
  TDocumentReader Reader() {
    return [this](const std::string& path, TSummaryInformation& info) {
      info.Clear();
      const auto found = titles.find(path);
      if (found == titles.end()) return TDocumentVerdict::NotADocument;
      info.Title = found->second;
      return TDocumentVerdict::Qualifies;
    };
  }
  THeadingReader Headings() {
    return [this](const std::string& path) {
      headingsRead.push_back(path);
      return "Heading of " + path;
    };
  }
};

// Numbering is off so that the expected names show the joined fields alone.
TNamingSettings WithLabels(std::vector<std::string> labels) {
  TNamingSettings settings;
  settings.Labels = std::move(labels);
  settings.AutoIncrement = false;
  settings.PassOverPlaceholders = false;  // the fake headings end in ".doc"
  return settings;
}

// Plans names for three files that differ in one way each: a.doc has a title, b.doc is not in
// titles and so does not qualify, and c.doc qualifies with an empty title. The headingsRead log is
// not cleared here, so it adds up over calls.
std::vector<std::string> NewNames(const TNamingSettings& settings, TFakeDocuments& documents) {
  TRenameRowVector rows;
  for (const std::string name : {"a.doc", "b.doc", "c.doc"}) rows.Append("/f/", name, "");
  documents.titles = {{"/f/a.doc", "Alpha"}, {"/f/c.doc", ""}};
  GenerateNewNames(rows, settings, WithHeadingWhenUsed(settings, documents.Reader(), documents.Headings()),
                   [](const std::string&) { return false; });
  std::vector<std::string> names;
  for (const TRenameRow& row : rows.Rows) names.push_back(row.NewFilename);
  return names;
}

TEST(HeadingField, ReadOnlyWhenTheNameUsesItAndOnlyForDocumentsThatQualify) {
  TFakeDocuments documents;
  // The file that does not qualify keeps an empty new name; the one with no title falls back to
  // the default name.
  EXPECT_EQ(NewNames(WithLabels({"Title", "Company"}), documents),
            (std::vector<std::string>{"Alpha.doc", "", "A New Filename.doc"}));
  EXPECT_TRUE(documents.headingsRead.empty()) << "no heading read for a name without it";

  // The slashes of the path in the fake heading turn into underscores, and c.doc is now named by
  // its heading alone.
  EXPECT_EQ(NewNames(WithLabels({"Heading", "Title"}), documents),
            (std::vector<std::string>{"Heading of _f_a.doc_Alpha.doc", "", "Heading of _f_c.doc.doc"}));
  // The log covers both calls, so it also shows that b.doc was never asked for a heading.
  EXPECT_EQ(documents.headingsRead, (std::vector<std::string>{"/f/a.doc", "/f/c.doc"}));
}

TEST(HeadingField, StandsRightAfterTitleAndIsATextLikeAnyOther) {
  const std::vector<std::string_view> labels = FieldLabels();
  ASSERT_EQ(labels.size(), 19u);
  EXPECT_EQ(labels[0], "Title");
  EXPECT_EQ(labels[1], kHeadingLabel);
  EXPECT_EQ(labels[18], "Company");
  TSummaryInformation info;
  info.Heading = "Quartalszahlen f\xC3\xBCr \xC3\x98rsted";
  EXPECT_EQ(FieldValue(kHeadingLabel, info, false), info.Heading);
  // Alternatives within one label are split at the bar and compared whole, with spaces around them
  // ignored: "Heading | Title" uses the heading, "Title | Headings" does not.
  EXPECT_FALSE(UsesHeading(WithLabels({"heading", "Title"}))) << "labels match exactly";
  EXPECT_TRUE(UsesHeading(WithLabels({"Author", "Title|Heading"}))) << "an alternative counts";
  EXPECT_TRUE(UsesHeading(WithLabels({"Heading | Title"})));
  EXPECT_FALSE(UsesHeading(WithLabels({"Title | Headings"})));
}

}  // namespace
}  // namespace quorvane
