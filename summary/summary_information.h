#pragma once
// The properties of one document that can name it: eight texts (UTF-8), three local dates, the
// editing time and three counts, as the summary-information property set of a compound file carries
// them, and three texts of the document-summary set (Category, Manager, Company). OOXML and
// OpenDocument packages and PDFs fill the same record. Heading, the title a reader sees on the first
// page or slide, is read only when a name asks for it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/date_time.h"
#include "platform/file_time.h"
#include "platform/persistent.h"

namespace quorvane {

// Neither setter stores anything under this identifier or a higher one.
constexpr std::uint32_t kPropertyIdsKept = 17;

// How the reader decoded a value before handing it to SetProperty.
enum class TPropertyKind {
  Text,      // UTF-8 bytes; stored up to the first zero byte
  Int32,     // 4 raw little-endian bytes
  FileTime,  // 8 raw bytes: a FILETIME, low half first
};

class TSummaryInformation : public TPersistent {
 public:
  std::string Author;
  std::string Category;
  std::int32_t CharCount = 0;
  std::string Comments;
  std::string Company;
  std::string Heading;
  TDateTime Created = 0;
  std::int32_t EditTime = 0;
  std::string Keywords;
  std::string LastAuthor;
  TDateTime LastPrinted = 0;
  TDateTime LastSaved = 0;
  std::string Manager;
  std::int32_t PageCount = 0;
  std::string RevNumber;
  std::string Subject;
  std::string Template;
  std::string Title;
  std::int32_t WordCount = 0;

  void Clear();
  void Assign(const TPersistent& source) override;
  std::string ClassName() const override { return "TSummaryInformation"; }

  // Stores one decoded value under its summary-information identifier. A value whose kind does not
  // fit the identifier, and identifiers outside 2 to 16, leave the record unchanged. Never reads
  // beyond `value`.
  void SetProperty(std::uint32_t id, TPropertyKind kind, std::span<const std::uint8_t> value);
  // The same for the document-summary identifiers: 2 (category), 14 (manager) and 15 (company),
  // texts only; every other identifier or kind leaves the record unchanged.
  void SetDocumentSummaryProperty(std::uint32_t id, TPropertyKind kind, std::span<const std::uint8_t> value);
};

// The local date and time of a FILETIME in whole even seconds (the DOS date and time step);
// 0 when it falls outside 1980 to 2107 or cannot be converted.
TDateTime FileTimeToDateTime(TFileTime time);
// The total editing time, a FILETIME that holds a duration, in whole minutes, clamped to the
// 32-bit range. Independent of the time zone.
std::int32_t EditTimeFromFileTime(TFileTime duration);

// The program-wide record that the window fills and reads; created and freed by the window.
extern TSummaryInformation* SummaryInfo;

}  // namespace quorvane
