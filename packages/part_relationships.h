#pragma once
// The relationships of an OOXML part ([ECMA-376] Part 2, 9.3): how one part names the others.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TRelationship {
  std::string id;
  std::string type;
  std::string target;  // the zip entry name, resolved against the source part
};

// The zip entry name of the relationships part of `partName` ("word/document.xml" gives
// "word/_rels/document.xml.rels"); "" stands for the package itself ("_rels/.rels").
std::string RelationshipsPartName(std::string_view partName);

// The zip entry name that `target` names from the part `sourcePart` ([ECMA-376] Part 2, 9.3.2):
// absolute targets from the package root, relative ones from the source part's folder, with "."
// and ".." segments resolved (a ".." above the root stays at the root).
std::string ResolvePartTarget(std::string_view sourcePart, std::string_view target);

// The internal relationships of a relationships part of `sourcePart`, in document order; external
// ones (TargetMode="External") name no part and are left out.
std::vector<TRelationship> ReadRelationships(std::span<const char> xml, std::string_view sourcePart);

}  // namespace quorvane
