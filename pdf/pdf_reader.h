#pragma once
// The properties of a PDF, read through qpdf: the document information dictionary of the newest
// trailer (ISO 32000-1 14.3.3), else the catalog's XMP metadata (14.3.2), and the page tree's count.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/date_time.h"
#include "storage/byte_source.h"

namespace quorvane {

// Texts are UTF-8, "" when absent; dates local, 0 when absent.
struct TPdfProperties {
  std::string Title;
  std::string Subject;
  std::string Author;
  std::string Keywords;
  std::string Company;  // /Company, which some office converters write
  TDateTime Created = 0;
  TDateTime LastSaved = 0;
  std::int32_t PageCount = 0;  // the page tree root's /Count; 1 for a root that is a page; else 0
};

enum class TPdfVerdict {
  Opened,         // the properties are read
  NeedsPassword,  // not the empty user password, or the public-key security handler
};

struct TPdfReading {
  TPdfVerdict verdict = TPdfVerdict::Opened;
  TPdfProperties properties;
};

// Reads the PDF that `source` holds (`name` names it in messages). A damaged cross-reference that
// qpdf repairs counts as opened; every standard security handler is opened with the empty user
// password. Nothing reaches stderr. Raises EStorageError (kCorrupt) with a message naming what is
// wrong when the file cannot be opened as a PDF at all.
TPdfReading ReadPdf(std::shared_ptr<ByteSource> source, const std::string& name);

}  // namespace quorvane
