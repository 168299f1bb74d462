/*
 * Works out which zip entries a part refers to. ReadRelationships passes each target through
 * ResolvePartTarget, so callers get entry names rather than targets as written. This is text work
 * only: nothing here checks that a named entry exists.
 */
#include "packages/part_relationships.h"

#include "packages/xml_property_reader.h"

namespace quorvane {
namespace {

constexpr std::string_view kRelationshipName =
    "http://schemas.openxmlformats.org/package/2006/relationships|Relationship";

// Keeps the trailing slash, so a name can be appended directly; a part at the root gives "".
std::string_view FolderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

}  // namespace

std::string RelationshipsPartName(std::string_view partName) {
  const std::string_view folder = FolderOf(partName);
  return std::string(folder) + "_rels/" + std::string(partName.substr(folder.size())) + ".rels";
}

std::string ResolvePartTarget(std::string_view sourcePart, std::string_view target) {
  const std::string path =
      target.starts_with('/') ? std::string(target) : std::string(FolderOf(sourcePart)) + std::string(target);
  // The segments are views into `path`, which must stay unchanged until they are joined. From
  // ppt/slides/slide1.xml, the target ../media/a.xml makes ppt/slides/../media/a.xml; ".." drops
  // slides, leaving ppt/media/a.xml.
  std::vector<std::string_view> segments;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Empty segments come from an absolute target's leading slash or from doubled slashes.
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string name;
  for (const std::string_view segment : segments) {
    if (!name.empty()) name += '/';
    name += segment;
  }
  return name;
}

std::vector<TRelationship> ReadRelationships(std::span<const char> xml, std::string_view sourcePart) {
  std::vector<TRelationship> relationships;
  TXmlPropertyReader reader(TXmlScope{{""}, ""}, [&](const TXmlElement& element) {
    if (element.name != kRelationshipName || element.Attribute("TargetMode") == "External") return;
    relationships.push_back({std::string(element.Attribute("Id")), std::string(element.Attribute("Type")),
                             ResolvePartTarget(sourcePart, element.Attribute("Target"))});
  });
  reader.ReadAll(xml);
  return relationships;
}

}  // namespace quorvane
