#pragma once
// The properties parts of an OOXML package: the package relationships, the core part and the
// extended ("app") part.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "packages/package_properties.h"

namespace quorvane {

// Relationship types, matched by their ends as producers vary the start.
constexpr std::string_view kCoreRelationshipSuffix = "/metadata/core-properties";
constexpr std::string_view kAppRelationshipSuffix = "/extended-properties";
constexpr std::string_view kStrictAppRelationshipSuffix = "/extendedProperties";

// The zip entry name of the first internal relationship in the relationships part whose type ends
// with `typeSuffix` (or `otherSuffix` when it is not empty); nullopt when there is none.
std::optional<std::string> RelationshipTarget(std::span<const char> relationshipsXml, std::string_view typeSuffix,
                                              std::string_view otherSuffix = {});

// Fills Title, Subject, Author, Keywords, Comments, LastAuthor, RevNumber, the three dates and
// Category from the core part.
void ReadCoreProperties(std::span<const char> xml, TPackageProperties& properties);
// Fills Template, EditTime, the counts, Manager and Company from the app part (transitional or
// strict namespace).
void ReadAppProperties(std::span<const char> xml, TPackageProperties& properties);

}  // namespace quorvane
