#pragma once
// The heading of any document: the title a reader sees on its first page or slide, read only when
// a name asks for it. The first bytes pick the reader, never the extension.
#include <string>

#include "platform/heading_options.h"

namespace quorvane {

// The heading of the file at `fileName`, as HeadingText gives it: of a Word or PowerPoint compound
// file, an OOXML or OpenDocument package, a flat ODF file or a PDF; "" for any other file, for a
// document without a heading, and for one whose damage keeps its heading from being read.
// `options` go to the readers (a PDF's scanned page is read only when they ask, within
// kScannedHeadingDeadline). Raises EStorageError only when the read was ended: past its deadline
// (kTimedOut), or when the PDF worker reading it stopped (kReaderStopped).
std::string ReadDocumentHeading(const std::string& fileName, const THeadingOptions& options = {});

}  // namespace quorvane
