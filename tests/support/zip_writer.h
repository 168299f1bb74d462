#pragma once
// Writes zips with libzip for the package reader's tests, and small OOXML and OpenDocument
// packages built from the parts a test gives.
#include <string>
#include <vector>

namespace quorvane::test {

struct ZipEntry {
  std::string name;
  std::string content;
  bool stored = false;  // kept uncompressed, so its bytes can be found and damaged in the zip
};

// The bytes of a zip that holds the entries in order.
std::string ZipBytes(const std::vector<ZipEntry>& entries);
// The entries of a zip, in order (to build variants of a real producer's package).
std::vector<ZipEntry> ZipEntries(const std::string& zipBytes);

// The relationships part of a package whose core part is `corePart` (a part name such as
// "/docProps/core.xml") and, when not empty, whose app part is `appPart`.
std::string PackageRelationships(const std::string& corePart, const std::string& appPart = "");

// A core-properties part with the given children (prefixes cp, dc, dcterms declared).
std::string CorePart(const std::string& children);
// An app part in the transitional namespace (the default namespace) with the given children.
std::string AppPart(const std::string& children);
// A meta.xml part with the given children of office:meta (prefixes office, meta, dc, xlink).
std::string OdfMetaPart(const std::string& children);
// A flat ODF text document with the given children of office:meta and, after them, `body`.
std::string FlatOdf(const std::string& metaChildren, const std::string& body = "<office:text/>");
// The XML text with `doctype` right after its XML declaration, where a document type declaration
// belongs: the result is well-formed whenever both are.
std::string WithDoctype(const std::string& xml, const std::string& doctype);

// A .docx: content types, package relationships naming docProps/core.xml and docProps/app.xml,
// and those two parts.
std::string DocxBytes(const std::string& coreChildren, const std::string& appChildren = "");
// An .odt: mimetype, meta.xml and an empty content.xml.
std::string OdtBytes(const std::string& metaChildren);

}  // namespace quorvane::test
