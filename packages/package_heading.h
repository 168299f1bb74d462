#pragma once
// The heading of an office package or flat ODF file: the title a reader sees on its first page or
// slide. The content decides how it is read, never the file's name.
#include <memory>
#include <string>

#include "storage/byte_source.h"

namespace quorvane {

// The heading of a zip, as HeadingText gives it: an OpenDocument text or presentation (content.xml),
// or an OOXML package whose main part (the package relationship ending in /officeDocument, else
// word/document.xml or ppt/presentation.xml) is a w:document or a p:presentation; "" for any other
// zip and for a document without a heading. Each part is read no further than its first
// kMaxHeadingPartBytes; a part that cannot be inflated ends there as broken XML would. Raises
// EStorageError when the central directory cannot be read.
std::string ReadZipPackageHeading(std::shared_ptr<ByteSource> source);

// The heading of a flat ODF file (office:document at the root), read no further than its first
// kMaxHeadingPartBytes; "" for any other file. Raises the source's EStorageError when it cannot be
// read.
std::string ReadFlatOdfHeading(ByteSource& source);

// The heading of an XML file: a flat ODF file's, else an Office 2003 XML document's
// (OfficeXmlHeading); "" for any other file. Raises the source's EStorageError.
std::string ReadXmlDocumentHeading(ByteSource& source);

}  // namespace quorvane
