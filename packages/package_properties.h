#pragma once
// The properties of one OOXML or ODF package (or Office 2003 XML file), decoded into the forms the summary record
// keeps.
#include <cstdint>
#include <string>

#include "platform/date_time.h"

namespace quorvane {

enum class TPackageFormat { Ooxml, Odf, FlatOdf, OfficeXml };

// Texts are UTF-8, kept as stored; dates are local (0 when absent); EditTime is in whole minutes.
struct TPackageProperties {
  std::string Title;
  std::string Subject;
  std::string Author;
  std::string Keywords;
  std::string Comments;
  std::string Template;
  std::string LastAuthor;
  std::string RevNumber;
  std::string Category;
  std::string Manager;
  std::string Company;
  std::int32_t EditTime = 0;
  TDateTime LastPrinted = 0;
  TDateTime Created = 0;
  TDateTime LastSaved = 0;
  std::int32_t PageCount = 0;
  std::int32_t WordCount = 0;
  std::int32_t CharCount = 0;
};

}  // namespace quorvane
