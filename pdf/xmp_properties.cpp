/*
 * Turns an XMP packet into a TXmpProperties by running a table of rules over the elements that a
 * TXmlPropertyReader hands back. ReadXmpPacket reads the packet once with rdf:RDF inside a root
 * element, and again with rdf:RDF as the root if the first path was not there. Each rule flattens
 * its element into one field of a TXmpFields. That struct keeps dc:subject apart until the reading
 * is over, because only then is it known whether pdf:Keywords gave any keywords.
 */
#include "pdf/xmp_properties.h"

#include <string_view>

#include "packages/property_rules.h"
#include "packages/property_values.h"
#include "packages/xml_property_reader.h"
#include "platform/text_bound.h"

namespace quorvane {
namespace {

// Each macro ends in the bar between namespace and local name, so the literal written after it
// joins it into one full name at compile time.
#define QV_RDF "http://www.w3.org/1999/02/22-rdf-syntax-ns#|"
#define QV_DC "http://purl.org/dc/elements/1.1/|"
#define QV_XMP "http://ns.adobe.com/xap/1.0/|"
#define QV_PDF "http://ns.adobe.com/pdf/1.3/|"
#define QV_XML "http://www.w3.org/XML/1998/namespace|"

constexpr std::string_view kItemName = QV_RDF "li";
constexpr std::string_view kLanguage = QV_XML "lang";
constexpr std::string_view kDefaultLanguage = "x-default";
constexpr std::string_view kItemSeparator = "; ";

// What the packet holds before the keywords are chosen.
struct TXmpFields {
  TXmpProperties properties;
  std::string subjectWords;  // dc:subject
};

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kXmlSpace = " \t\n\r";
  const std::size_t first = text.find_first_not_of(kXmlSpace);
  if (first == std::string_view::npos) return {};
  // The second search cannot fail, since a character that is not a space was just found: " a b\n"
  // has first 1 and last 3, which gives the 3 bytes "a b".
  return text.substr(first, text.find_last_not_of(kXmlSpace) - first + 1);
}

// Folds ASCII letters only, so "X-Default" matches x-default while bytes above 127 must be equal.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool HasItems(const TXmlElement& e) {
  for (const TXmlElement& item : e.items) {
    if (item.name == kItemName) return true;
  }
  return false;
}

// An alternative text: the x-default item, else the first; a plain text is the value itself.
std::string Alternative(const TXmlElement& e) {
  if (!HasItems(e)) return std::string(Trimmed(e.text));
  const TXmlElement* first = nullptr;
  for (const TXmlElement& item : e.items) {
    if (item.name != kItemName) continue;
    if (EqualIgnoringCase(item.Attribute(kLanguage), kDefaultLanguage)) return std::string(Trimmed(item.text));
    if (first == nullptr) first = &item;
  }
  // HasItems was true, so the loop has set `first`.
  return std::string(Trimmed(first->text));
}

// The items of a list joined with "; " (blank ones left out); a plain text is the value itself.
std::string Joined(const TXmlElement& e) {
  if (!HasItems(e)) return std::string(Trimmed(e.text));
  std::string joined;
  for (const TXmlElement& item : e.items) {
    const std::string_view text = Trimmed(item.text);
    if (item.name != kItemName || text.empty()) continue;
    // The separator goes in only before a further text: "a", " " and "b" give "a; b". The first
    // append that reports false ends the list.
    if (!joined.empty() && !AppendWithinBound(joined, kItemSeparator, kMaxPropertyTextBytes)) break;
    if (!AppendWithinBound(joined, text, kMaxPropertyTextBytes)) break;
  }
  return joined;
}

using F = TXmpFields;
using E = TXmlElement;

constexpr TPropertyRuleFor<TXmpFields> kXmpRules[] = {
    {QV_DC "title", [](F& f, const E& e) { f.properties.Title = Alternative(e); }},
    {QV_DC "description", [](F& f, const E& e) { f.properties.Subject = Alternative(e); }},
    {QV_DC "creator", [](F& f, const E& e) { f.properties.Author = Joined(e); }},
    {QV_PDF "Keywords", [](F& f, const E& e) { f.properties.Keywords = Joined(e); }},
    {QV_DC "subject", [](F& f, const E& e) { f.subjectWords = Joined(e); }},
    {QV_XMP "CreateDate", [](F& f, const E& e) { f.properties.Created = ParsePropertyDate(e.text); }},
    {QV_XMP "ModifyDate", [](F& f, const E& e) { f.properties.LastSaved = ParsePropertyDate(e.text); }},
};

// Reads the descriptions under the given path; false when the packet has no such path.
bool ReadDescriptions(std::string_view packet, std::vector<std::string> containers, TXmpFields& fields) {
  TPropertyRulesFor<TXmpFields> rules(kXmpRules, fields);
  TXmlScope scope{std::move(containers), ""};
  scope.everyContainer = true;
  scope.attributesAreProperties = true;
  TXmlPropertyReader reader(std::move(scope), [&](const TXmlElement& element) { rules.Apply(element); });
  reader.ReadAll(std::span(packet.data(), packet.size()));
  return reader.ContainerSeen();
}

}  // namespace

TXmpProperties ReadXmpPacket(std::string_view packet) {
  TXmpFields fields;
  if (!ReadDescriptions(packet, {"", QV_RDF "RDF", QV_RDF "Description"}, fields)) {
    // Starts afresh so that nothing from the first pass mixes with the second, whose result is not
    // checked: without either path the fields stay empty.
    fields = TXmpFields{};
    ReadDescriptions(packet, {QV_RDF "RDF", QV_RDF "Description"}, fields);
  }
  // Keywords that are present but blank count as empty too, and give way to dc:subject.
  if (fields.properties.Keywords.empty()) fields.properties.Keywords = std::move(fields.subjectWords);
  return fields.properties;
}

}  // namespace quorvane
