#pragma once
// The office:meta element of an OpenDocument package (its meta.xml part) or flat file.
#include <span>

#include "packages/package_properties.h"
#include "storage/byte_source.h"

namespace quorvane {

// Fills the fields from a meta.xml part; false when it has no office:document-meta/office:meta.
bool ReadOdfMeta(std::span<const char> xml, TPackageProperties& properties);

// Whether a META-INF/manifest.xml part gives encryption data for meta.xml (ODF 1.2 Part 3, 4.8):
// the properties are then readable only with the document's password.
bool ManifestEncryptsMeta(std::span<const char> manifestXml);

// Reads a flat ODF file (office:document at the root) as a stream, only as far as the end of its
// office:meta element (or the start of office:body, which comes after it), whatever the file's size.
// False when the file is no XML whose root is office:document with an office:meta child;
// `rootSeen` tells whether the root was office:document. Raises the source's EStorageError when the
// file cannot be read, and EStorageError (kCorrupt) when office:meta has not ended within the first
// kMaxPropertiesPartBytes.
bool ReadFlatOdf(ByteSource& source, TPackageProperties& properties, bool& rootSeen);

}  // namespace quorvane
