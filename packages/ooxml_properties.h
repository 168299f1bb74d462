#pragma once
// The properties parts of an OOXML package: the package relationships, the core part and the
// extended ("app") part.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "packages/package_properties.h"

namespace quorvane {

// The zip entry names of the properties parts that the package relationships name; nullopt for a
// part they do not name.
struct TPropertiesParts {
  std::optional<std::string> core;
  std::optional<std::string> app;
  std::optional<std::string> main;
};

// Reads the package relationships in one pass: the core part is the target of the first internal
// relationship whose type ends in "/metadata/core-properties", the app part of the first whose type
// ends in "/extended-properties" (or, strict, "/extendedProperties"), the main part of the first
// whose type ends in "/officeDocument".
TPropertiesParts ReadPackageRelationships(std::span<const char> relationshipsXml);

// The content type [Content_Types].xml gives the part (an Override by its name, compared without
// regard to ASCII case, else a Default by its extension); "" when it gives none.
std::string ReadContentType(std::span<const char> contentTypesXml, std::string_view partName);

// Whether a main part of this content type is a document a reader opens: a word-processing
// document, a presentation or a workbook, of any kind (template, macro-enabled, slide show).
bool IsDocumentContentType(std::string_view contentType);

// Fills Title, Subject, Author, Keywords, Comments, LastAuthor, RevNumber, the three dates and
// Category from the core part.
void ReadCoreProperties(std::span<const char> xml, TPackageProperties& properties);
// Fills Template, EditTime, the counts, Manager and Company from the app part (transitional or
// strict namespace).
void ReadAppProperties(std::span<const char> xml, TPackageProperties& properties);

}  // namespace quorvane
