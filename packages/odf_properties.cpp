#include "packages/odf_properties.h"

#include <vector>

#include "packages/package_limits.h"
#include "packages/property_rules.h"
#include "packages/property_values.h"
#include "packages/xml_property_reader.h"
#include "platform/code_page.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

#define QV_OFFICE "urn:oasis:names:tc:opendocument:xmlns:office:1.0|"
#define QV_META "urn:oasis:names:tc:opendocument:xmlns:meta:1.0|"
#define QV_DC "http://purl.org/dc/elements/1.1/|"
#define QV_XLINK "http://www.w3.org/1999/xlink|"
#define QV_MANIFEST "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0|"

using P = TPackageProperties;
using E = TXmlElement;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The last path segment of a link, its %XX escapes decoded: the template's file name. The
// escapes stand for bytes of UTF-8: a byte that does not decode becomes U+FFFD, and an escaped zero
// byte is kept as written, as no name holds one.
std::string LastSegment(std::string_view href) {
  const std::size_t slash = href.find_last_of('/');
  if (slash != std::string_view::npos) href.remove_prefix(slash + 1);
  std::string name;
  for (std::size_t i = 0; i < href.size(); ++i) {
    const int byte = href[i] == '%' && i + 2 < href.size() && HexValue(href[i + 1]) >= 0 && HexValue(href[i + 2]) >= 0
                         ? HexValue(href[i + 1]) * 16 + HexValue(href[i + 2])
                         : 0;
    if (byte != 0) {
      name += static_cast<char>(byte);
      i += 2;
    } else {
      name += href[i];
    }
  }
  TCodePageDecoder utf8(kCodePageUtf8);
  return utf8.ToUtf8({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
}

// Attributes have no bound of their own, so the name keeps to the bound of a text here.
void StoreTemplate(P& p, const E& e) {
  const std::string_view title = e.Attribute(QV_XLINK "title");
  p.Template.clear();
  AppendWithinBound(p.Template, title.empty() ? LastSegment(e.Attribute(QV_XLINK "href")) : std::string(title),
                    kMaxPropertyTextBytes);
}

void StoreStatistics(P& p, const E& e) {
  p.PageCount = ParseCount(e.Attribute(QV_META "page-count"));
  p.WordCount = ParseCount(e.Attribute(QV_META "word-count"));
  p.CharCount = ParseCount(e.Attribute(QV_META "character-count"));
}

// Every keyword joined with ", "; an empty one adds nothing. The joined text keeps to the bound of
// one text however many keywords there are.
void AddKeyword(P& p, const E& e) {
  constexpr std::string_view kSeparator = ", ";
  if (e.text.empty()) return;
  if (!p.Keywords.empty()) {
    if (p.Keywords.size() + kSeparator.size() >= kMaxPropertyTextBytes) return;  // no room for another
    p.Keywords += kSeparator;
  }
  AppendWithinBound(p.Keywords, e.text, kMaxPropertyTextBytes);
}

constexpr TPropertyRule kMetaRules[] = {
    {QV_DC "title", [](P& p, const E& e) { p.Title = e.text; }},
    {QV_DC "subject", [](P& p, const E& e) { p.Subject = e.text; }},
    {QV_META "initial-creator", [](P& p, const E& e) { p.Author = e.text; }},
    {QV_META "keyword", &AddKeyword, true},
    {QV_DC "description", [](P& p, const E& e) { p.Comments = e.text; }},
    {QV_META "template", &StoreTemplate},
    {QV_DC "creator", [](P& p, const E& e) { p.LastAuthor = e.text; }},
    {QV_META "editing-cycles", [](P& p, const E& e) { p.RevNumber = e.text; }},
    {QV_META "editing-duration", [](P& p, const E& e) { p.EditTime = ParseDurationMinutes(e.text); }},
    {QV_META "print-date", [](P& p, const E& e) { p.LastPrinted = ParsePropertyDate(e.text); }},
    {QV_META "creation-date", [](P& p, const E& e) { p.Created = ParsePropertyDate(e.text); }},
    {QV_DC "date", [](P& p, const E& e) { p.LastSaved = ParsePropertyDate(e.text); }},
    {QV_META "document-statistic", &StoreStatistics},
};

constexpr std::string_view kOdfMetaPart = "meta.xml";

}  // namespace

bool ReadOdfMeta(std::span<const char> xml, TPackageProperties& properties) {
  TPropertyRules rules(kMetaRules, properties);
  TXmlPropertyReader reader(TXmlScope{{QV_OFFICE "document-meta", QV_OFFICE "meta"}, ""},
                            [&](const TXmlElement& element) { rules.Apply(element); });
  reader.ReadAll(xml);
  return reader.ContainerSeen();
}

bool ManifestEncryptsMeta(std::span<const char> manifestXml) {
  // The children of every file entry, with the entry's attributes handed over first: its path
  // comes before its encryption data.
  TXmlScope scope{{QV_MANIFEST "manifest", QV_MANIFEST "file-entry"}, ""};
  scope.everyContainer = true;
  scope.attributesAreProperties = true;
  std::string path;
  bool encrypted = false;
  TXmlPropertyReader reader(std::move(scope), [&](const TXmlElement& element) {
    if (element.name == QV_MANIFEST "full-path") path = element.text;
    if (element.name == QV_MANIFEST "encryption-data" && path == kOdfMetaPart) {
      encrypted = true;
      reader.Stop();
    }
  });
  reader.ReadAll(manifestXml);
  return encrypted;
}

bool ReadFlatOdf(ByteSource& source, TPackageProperties& properties, bool& rootSeen) {
  TPropertyRules rules(kMetaRules, properties);
  TXmlPropertyReader reader(TXmlScope{{QV_OFFICE "document", QV_OFFICE "meta"}, QV_OFFICE "body"},
                            [&](const TXmlElement& element) { rules.Apply(element); });
  std::vector<std::uint8_t> piece(kXmlPieceBytes);
  std::uint64_t position = 0;
  for (;;) {
    // expat holds a whole token at a time, however long: office:meta must end within the bound of
    // a properties part, so memory stays bounded whatever comes before it.
    if (position >= kMaxPropertiesPartBytes) {
      throw EStorageError(EStorageError::kCorrupt, "office:meta does not end within the first " +
                                                       std::to_string(kMaxPropertiesPartBytes / (1024 * 1024)) +
                                                       " MiB");
    }
    const std::size_t count = source.ReadAt(position, piece);
    position += count;
    const bool last = count < piece.size() || position >= source.Size();
    if (!reader.Feed({reinterpret_cast<const char*>(piece.data()), count}, last) || last) break;
  }
  rootSeen = reader.RootSeen();
  return reader.ContainerSeen();
}

}  // namespace quorvane
