#pragma once
// Deciding whether a zip or an XML file is an office document with properties, and reading them.
#include <cstdint>
#include <memory>
#include <span>

#include "packages/package_properties.h"
#include "storage/byte_source.h"

namespace quorvane {

enum class TPackageVerdict {
  Qualifies,           // properties read, or a document without them (its properties empty)
  NoProperties,        // an office package other than a document whose properties part is missing or empty
  NotAnOfficePackage,  // any other zip or file
  NeedsPassword,       // an OpenDocument package whose manifest encrypts meta.xml
};

struct TPackageReading {
  TPackageVerdict verdict = TPackageVerdict::NotAnOfficePackage;
  TPackageFormat format = TPackageFormat::Ooxml;
  TPackageProperties properties;
};

// Whether the first bytes are those of a zip's local file header.
bool HasZipSignature(std::span<const std::uint8_t> firstBytes);

// Reads a zip. OOXML when the package relationships name a core part (that one, with no fallback)
// or, without such a relationship, when docProps/core.xml exists; ODF when meta.xml exists. The part
// must be non-empty to qualify, and is passed over (NeedsPassword) when the manifest encrypts it. A zip with
// [Content_Types].xml, package relationships or an OpenDocument mimetype is an office package even when it has no
// properties part; without one it still qualifies, with empty properties, when its main part is a
// word-processing document, presentation or workbook (by its content type), or when it is an
// OpenDocument text, presentation, spreadsheet or drawing with a content.xml. Raises EStorageError when the central
// directory cannot be read or a part cannot be inflated or is too large.
TPackageReading ReadZipPackage(std::shared_ptr<ByteSource> source);

// Reads a flat ODF file; anything that is not XML with office:document at its root is no office
// package, and one without office:meta before its body qualifies with empty properties.
TPackageReading ReadFlatOdfFile(ByteSource& source);

// Reads an XML file: a flat ODF file as ReadFlatOdfFile does, else an Office 2003 XML document
// (ss:Workbook or w:wordDocument at the root), which has no properties without o:DocumentProperties;
// any other file is no office package.
TPackageReading ReadXmlDocumentFile(ByteSource& source);

}  // namespace quorvane
