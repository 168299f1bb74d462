#pragma once
// The properties of a PDF and whether it opened. C++17, as the files that include qpdf's headers.
#include <cstdint>
#include <string>

#include "platform/date_time.h"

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

}  // namespace quorvane
