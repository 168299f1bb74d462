#include "packages/ooxml_properties.h"

#include <algorithm>

#include "packages/property_rules.h"
#include "packages/property_values.h"
#include "packages/xml_property_reader.h"

namespace quorvane {
namespace {

#define QV_DC "http://purl.org/dc/elements/1.1/|"
#define QV_DCTERMS "http://purl.org/dc/terms/|"
#define QV_CP "http://schemas.openxmlformats.org/package/2006/metadata/core-properties|"
#define QV_APP "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties|"
#define QV_STRICT_APP "http://purl.oclc.org/ooxml/officeDocument/extendedProperties|"
#define QV_RELS "http://schemas.openxmlformats.org/package/2006/relationships|"
#define QV_TYPES "http://schemas.openxmlformats.org/package/2006/content-types|"

using P = TPackageProperties;
using E = TXmlElement;

// No rule here is repeatable, so a second element of the same name is ignored. The creator element
// is the Author here, whereas the ODF table stores it as LastAuthor.
constexpr TPropertyRule kCoreRules[] = {
    {QV_DC "title", [](P& p, const E& e) { p.Title = e.text; }},
    {QV_DC "subject", [](P& p, const E& e) { p.Subject = e.text; }},
    {QV_DC "creator", [](P& p, const E& e) { p.Author = e.text; }},
    {QV_CP "keywords", [](P& p, const E& e) { p.Keywords = e.text; }},
    {QV_DC "description", [](P& p, const E& e) { p.Comments = e.text; }},
    {QV_CP "lastModifiedBy", [](P& p, const E& e) { p.LastAuthor = e.text; }},
    {QV_CP "revision", [](P& p, const E& e) { p.RevNumber = e.text; }},
    {QV_CP "lastPrinted", [](P& p, const E& e) { p.LastPrinted = ParsePropertyDate(e.text); }},
    {QV_DCTERMS "created", [](P& p, const E& e) { p.Created = ParsePropertyDate(e.text); }},
    {QV_DCTERMS "modified", [](P& p, const E& e) { p.LastSaved = ParsePropertyDate(e.text); }},
    {QV_CP "category", [](P& p, const E& e) { p.Category = e.text; }},
};

// The app part's rules for one namespace (transitional or strict).
#define QV_APP_RULES(NS)                                                             \
  {NS "Template", [](P& p, const E& e) { p.Template = e.text; }},                    \
      {NS "TotalTime", [](P& p, const E& e) { p.EditTime = ParseCount(e.text); }},   \
      {NS "Pages", [](P& p, const E& e) { p.PageCount = ParseCount(e.text); }},      \
      {NS "Words", [](P& p, const E& e) { p.WordCount = ParseCount(e.text); }},      \
      {NS "Characters", [](P& p, const E& e) { p.CharCount = ParseCount(e.text); }}, \
      {NS "Manager", [](P& p, const E& e) { p.Manager = e.text; }}, {                \
    NS "Company", [](P& p, const E& e) { p.Company = e.text; }                       \
  }

// First-wins is tracked per rule, not per field, so the transitional and the strict form of one
// element count separately.
constexpr TPropertyRule kAppRules[] = {QV_APP_RULES(QV_APP), QV_APP_RULES(QV_STRICT_APP)};

// Slides stand in for Pages in presentations, which have no Pages.
constexpr std::string_view kSlides[] = {QV_APP "Slides", QV_STRICT_APP "Slides"};
// Used only to notice that a Pages element is present; its value is stored by the rules.
constexpr std::string_view kPages[] = {QV_APP "Pages", QV_STRICT_APP "Pages"};

// Relationship types, matched by their ends as producers vary the start.
constexpr std::string_view kCoreRelationshipSuffix = "/metadata/core-properties";
constexpr std::string_view kAppRelationshipSuffix = "/extended-properties";
constexpr std::string_view kStrictAppRelationshipSuffix = "/extendedProperties";
constexpr std::string_view kOfficeDocumentRelationshipSuffix = "/officeDocument";

// The families of main parts that are documents: "...wordprocessingml.document.main+xml",
// "...ms-powerpoint.slideshow.macroEnabled.main+xml", "...spreadsheetml.template.main+xml".
constexpr std::string_view kDocumentContentTypeFamilies[] = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.",
    "application/vnd.openxmlformats-officedocument.presentationml.",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.",
    "application/vnd.ms-word.",
    "application/vnd.ms-powerpoint.",
    "application/vnd.ms-excel."};
constexpr std::string_view kMainPartContentTypeEnd = ".main+xml";

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool NameIsOneOf(std::string_view name, std::span<const std::string_view> names) {
  for (const std::string_view candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// The zip entry name of a relationship target given from the package root: part names are
// absolute ("/docProps/core.xml") and entry names have no leading slash; a relative target is
// relative to the root already.
std::string EntryName(std::string_view target) {
  while (target.starts_with('/')) target.remove_prefix(1);
  return std::string(target);
}

TXmlScope AnyRoot() { return TXmlScope{{""}, ""}; }

}  // namespace

TPropertiesParts ReadPackageRelationships(std::span<const char> relationshipsXml) {
  TPropertiesParts parts;
  TXmlPropertyReader reader(AnyRoot(), [&](const TXmlElement& element) {
    if (element.name != QV_RELS "Relationship" || element.Attribute("TargetMode") == "External") return;
    const std::string_view type = element.Attribute("Type");
    if (!parts.core && type.ends_with(kCoreRelationshipSuffix)) parts.core = EntryName(element.Attribute("Target"));
    if (!parts.app && (type.ends_with(kAppRelationshipSuffix) || type.ends_with(kStrictAppRelationshipSuffix))) {
      parts.app = EntryName(element.Attribute("Target"));
    }
    if (!parts.main && type.ends_with(kOfficeDocumentRelationshipSuffix))
      parts.main = EntryName(element.Attribute("Target"));
    // The first of each kind counts, so nothing after all three can change the result.
    if (parts.core && parts.app && parts.main) reader.Stop();
  });
  reader.ReadAll(relationshipsXml);
  return parts;
}

std::string ReadContentType(std::span<const char> contentTypesXml, std::string_view partName) {
  const std::string name = "/" + std::string(partName);
  const std::size_t dot = partName.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? "" : partName.substr(dot + 1);
  std::optional<std::string> byOverride;
  std::optional<std::string> byDefault;
  TXmlPropertyReader reader(AnyRoot(), [&](const TXmlElement& element) {
    if (element.name == QV_TYPES "Override" && !byOverride &&
        EqualIgnoringAsciiCase(element.Attribute("PartName"), name))
      byOverride = std::string(element.Attribute("ContentType"));
    if (element.name == QV_TYPES "Default" && !byDefault && !extension.empty() &&
        EqualIgnoringAsciiCase(element.Attribute("Extension"), extension))
      byDefault = std::string(element.Attribute("ContentType"));
    if (byOverride) reader.Stop();
  });
  reader.ReadAll(contentTypesXml);
  return byOverride.value_or(byDefault.value_or(""));
}

bool IsDocumentContentType(std::string_view contentType) {
  if (!contentType.ends_with(kMainPartContentTypeEnd)) return false;
  for (const std::string_view family : kDocumentContentTypeFamilies) {
    if (contentType.starts_with(family)) return true;
  }
  return false;
}

// Fields without an element in the part keep the value they had, and a date that does not parse is
// stored as 0.
void ReadCoreProperties(std::span<const char> xml, TPackageProperties& properties) {
  TPropertyRules rules(kCoreRules, properties);
  TXmlPropertyReader reader(AnyRoot(), [&](const TXmlElement& element) { rules.Apply(element); });
  reader.ReadAll(xml);
}

void ReadAppProperties(std::span<const char> xml, TPackageProperties& properties) {
  TPropertyRules rules(kAppRules, properties);
  bool pagesSeen = false;
  bool slidesSeen = false;
  std::int32_t slides = 0;
  TXmlPropertyReader reader(AnyRoot(), [&](const TXmlElement& element) {
    pagesSeen = pagesSeen || NameIsOneOf(element.name, kPages);
    // No rule names Slides, so Apply passes it by and its first value is kept here.
    if (!slidesSeen && NameIsOneOf(element.name, kSlides)) {
      slidesSeen = true;
      slides = ParseCount(element.text);
    }
    rules.Apply(element);
  });
  reader.ReadAll(xml);
  // Decided only after the whole part is read, as Slides may come before Pages. Presence counts,
  // not value: Slides 12 without Pages gives 12, Slides 12 with Pages 0 gives 0, and neither gives
  // 0.
  if (!pagesSeen) properties.PageCount = slides;
}

}  // namespace quorvane
