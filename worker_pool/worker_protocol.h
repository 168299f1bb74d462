#pragma once
// What the program asks a PDF worker and what it answers, as bytes on the channel between them.
// Each message is a frame: its length (4 bytes, little-endian), then its fields; an integer is
// little-endian, a text its length (4 bytes) and its bytes, a date the 8 bytes of its double, a
// text that may be absent a byte (0 or 1) and then the text when it is there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "platform/heading_options.h"

namespace quorvane {

enum class TWorkerTask : std::uint8_t { Properties = 1, Heading = 2 };

struct TWorkerRequest {
  TWorkerTask task = TWorkerTask::Properties;
  // The options of the read, bits that the task defines (the heading's reading options); 0 asks
  // for the read as it is by default.
  std::uint32_t options = 0;
  std::string path;
  // The program's TZ, so that a worker gives dates in the local time the program has now; nothing
  // when TZ is not set.
  std::optional<std::string> timeZone;
};

enum class TWorkerOutcome : std::uint8_t {
  Read = 0,           // the fields are the document's
  NeedsPassword = 1,  // the properties need a password
  Failed = 2,         // `failure` says why the document cannot be read
};

// A worker's answer: the properties of a PDF, or its heading.
struct TPdfAnswer {
  TWorkerOutcome outcome = TWorkerOutcome::Read;
  std::string failure;
  std::string Title;
  std::string Subject;
  std::string Author;
  std::string Keywords;
  std::string Company;
  TDateTime Created = 0;
  TDateTime LastSaved = 0;
  std::int32_t PageCount = 0;
  std::string Heading;

  bool operator==(const TPdfAnswer&) const = default;
};

// A heading request's options as its bits, and back: bit 0 asks to read scanned pages.
std::uint32_t HeadingOptionBits(const THeadingOptions& options);
THeadingOptions HeadingOptionsOf(std::uint32_t bits);

// The bytes of a frame's length field, and the length it gives.
constexpr std::size_t kFrameHeaderBytes = 4;
std::uint32_t FrameLength(std::string_view header);

// The TZ of this process, for a request.
std::optional<std::string> CurrentTimeZone();

// Each message as a whole frame.
std::string RequestFrame(const TWorkerRequest& request);
std::string AnswerFrame(const TPdfAnswer& answer);

// The message in a frame's body (what follows its length field); nothing when the body is not one
// such message, whole and without bytes left over.
std::optional<TWorkerRequest> ParseRequest(std::string_view body);
std::optional<TPdfAnswer> ParseAnswer(std::string_view body);

}  // namespace quorvane
