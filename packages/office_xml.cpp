#include "packages/office_xml.h"

#include <string>

#include "packages/heading_part.h"
#include "packages/package_limits.h"
#include "packages/property_rules.h"
#include "packages/property_values.h"
#include "packages/source_feed.h"
#include "packages/xml_property_reader.h"

namespace quorvane {
namespace {

#define QV_O "urn:schemas-microsoft-com:office:office|"

using P = TPackageProperties;
using E = TXmlElement;

constexpr TPropertyRule kDocumentPropertyRules[] = {
    {QV_O "Title", [](P& p, const E& e) { p.Title = e.text; }},
    {QV_O "Subject", [](P& p, const E& e) { p.Subject = e.text; }},
    {QV_O "Author", [](P& p, const E& e) { p.Author = e.text; }},
    {QV_O "Keywords", [](P& p, const E& e) { p.Keywords = e.text; }},
    {QV_O "Description", [](P& p, const E& e) { p.Comments = e.text; }},
    {QV_O "LastAuthor", [](P& p, const E& e) { p.LastAuthor = e.text; }},
    {QV_O "Revision", [](P& p, const E& e) { p.RevNumber = e.text; }},
    {QV_O "TotalTime", [](P& p, const E& e) { p.EditTime = ParseCount(e.text); }},
    {QV_O "LastPrinted", [](P& p, const E& e) { p.LastPrinted = ParsePropertyDate(e.text); }},
    {QV_O "Created", [](P& p, const E& e) { p.Created = ParsePropertyDate(e.text); }},
    {QV_O "LastSaved", [](P& p, const E& e) { p.LastSaved = ParsePropertyDate(e.text); }},
    {QV_O "Pages", [](P& p, const E& e) { p.PageCount = ParseCount(e.text); }},
    {QV_O "Words", [](P& p, const E& e) { p.WordCount = ParseCount(e.text); }},
    {QV_O "Characters", [](P& p, const E& e) { p.CharCount = ParseCount(e.text); }},
    {QV_O "Category", [](P& p, const E& e) { p.Category = e.text; }},
    {QV_O "Manager", [](P& p, const E& e) { p.Manager = e.text; }},
    {QV_O "Company", [](P& p, const E& e) { p.Company = e.text; }},
};

// Finds the root element's name.
class TRootHandler final : public TXmlTreeHandler {
 public:
  std::string root;

 private:
  void Start(std::string_view name, const char**) override {
    root = name;
    Stop();
  }
  void End() override {}
};

}  // namespace

TOfficeXmlKind OfficeXmlKindOf(ByteSource& source) {
  TRootHandler handler;
  TXmlParser parser(handler);
  handler.Attach(parser);
  FeedSourceStart(source, kMaxPropertiesPartBytes,
                  [&parser](std::span<const char> piece, bool last) { return parser.Feed(piece, last); });
  const std::string workbook = std::string(kSpreadsheetXmlNamespace) + kXmlNamespaceSeparator + "Workbook";
  const std::string document = std::string(kWordXmlNamespace) + kXmlNamespaceSeparator + "wordDocument";
  if (handler.root == workbook) return TOfficeXmlKind::Workbook;
  return handler.root == document ? TOfficeXmlKind::WordDocument : TOfficeXmlKind::None;
}

bool ReadOfficeXmlProperties(ByteSource& source, TPackageProperties& properties) {
  TPropertyRules rules(kDocumentPropertyRules, properties);
  TXmlPropertyReader reader(TXmlScope{{"", QV_O "DocumentProperties"}, ""},
                            [&](const TXmlElement& element) { rules.Apply(element); });
  FeedSourceStart(source, kMaxPropertiesPartBytes,
                  [&reader](std::span<const char> piece, bool last) { return reader.Feed(piece, last); });
  return reader.ContainerSeen();
}

}  // namespace quorvane
