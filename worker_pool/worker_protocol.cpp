/*
 * Turns requests and answers into length-prefixed frames and back. The writer leaves room for the
 * header, appends the fields without names or tags, and fills in the length last. The reader takes
 * the same fields in the same order and refuses a body that falls short or has bytes left over.
 * Each frame function and its parser must therefore change together, in the order and the width of
 * their fields.
 */
#include "worker_pool/worker_protocol.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace quorvane {
namespace {

class TFrameWriter {
 public:
  TFrameWriter() : bytes_(kFrameHeaderBytes, '\0') {}
  void Unsigned(std::uint64_t value, std::size_t size) {
    // Lowest byte first, whatever the machine's own order: 258 in 4 bytes becomes 02 01 00 00.
    // Bits above `size` bytes are dropped.
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  void Text(std::string_view text) {
    Unsigned(text.size(), 4);
    bytes_.append(text);
  }
  // Carries the value's exact bits, with no rounding; bit_cast compiles only while TDateTime takes
  // 8 bytes.
  void Date(TDateTime value) { Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
  void MaybeText(const std::optional<std::string>& text) {
    Unsigned(text ? 1 : 0, 1);
    if (text) Text(*text);
  }
  // The frame, its length filled in.
  std::string Frame() && {
    // Counts the body alone, without the header. The bytes are then moved out, which is why Frame
    // needs an expiring writer.
    const std::uint64_t length = bytes_.size() - kFrameHeaderBytes;
    for (std::size_t i = 0; i < kFrameHeaderBytes; ++i) bytes_[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
};

// Reads fields from a frame's body; once a field runs past its end, every later one fails too.
class TFrameReader {
 public:
  explicit TFrameReader(std::string_view body) : body_(body) {}
  bool Unsigned(std::uint64_t& value, std::size_t size) {
    // at_ never passes the end, so the subtraction cannot wrap around. On failure `value` keeps
    // what it had.
    if (!ok_ || body_.size() - at_ < size) return ok_ = false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= std::uint64_t{static_cast<unsigned char>(body_[at_ + i])} << (8 * i);
    at_ += size;
    return true;
  }
  bool Text(std::string& text) {
    std::uint64_t length = 0;
    // The stated length is held against what is left: a text claiming 100 bytes with 10 remaining
    // fails, where substr would quietly return the 10.
    if (!Unsigned(length, 4) || body_.size() - at_ < length) return ok_ = false;
    text.assign(body_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool Date(TDateTime& value) {
    std::uint64_t bits = 0;
    if (!Unsigned(bits, 8)) return false;
    value = std::bit_cast<TDateTime>(bits);
    return true;
  }
  bool MaybeText(std::optional<std::string>& text) {
    std::uint64_t present = 0;
    // Only 0 and 1 are accepted as the mark; another byte fails the whole frame instead of
    // counting as present.
    if (!Unsigned(present, 1) || present > 1) return ok_ = false;
    if (present == 0) return true;
    text.emplace();
    return Text(*text);
  }
  // Whether every field was there and nothing is left over.
  bool Whole() const { return ok_ && at_ == body_.size(); }

 private:
  std::string_view body_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The bit of a heading request's options that asks to read scanned pages.
constexpr std::uint32_t kReadScannedPagesBit = 1;

}  // namespace

std::uint32_t HeadingOptionBits(const THeadingOptions& options) {
  return options.readScannedPages ? kReadScannedPagesBit : 0;
}

// Other bits are ignored: 3 gives the same options as 1.
THeadingOptions HeadingOptionsOf(std::uint32_t bits) { return {(bits & kReadScannedPagesBit) != 0}; }

std::uint32_t FrameLength(std::string_view header) {
  std::uint32_t length = 0;
  // Bytes missing from a short header count as zero, so a caller must have kFrameHeaderBytes bytes
  // before relying on the result.
  for (std::size_t i = 0; i < kFrameHeaderBytes && i < header.size(); ++i) {
    length |= std::uint32_t{static_cast<unsigned char>(header[i])} << (8 * i);
  }
  return length;
}

std::optional<std::string> CurrentTimeZone() {
  const char* zone = std::getenv("TZ");
  // An unset TZ gives nullopt and an empty one an empty string; MaybeText keeps the two apart on
  // the channel.
  return zone ? std::optional<std::string>(zone) : std::nullopt;
}

std::string RequestFrame(const TWorkerRequest& request) {
  TFrameWriter writer;
  writer.Unsigned(static_cast<std::uint8_t>(request.task), 1);
  writer.Unsigned(request.options, 4);
  writer.Text(request.path);
  writer.MaybeText(request.timeZone);
  return std::move(writer).Frame();
}

std::optional<TWorkerRequest> ParseRequest(std::string_view body) {
  TFrameReader reader(body);
  std::uint64_t task = 0;
  std::uint64_t options = 0;
  TWorkerRequest request;
  // The reads' results need no check one by one, as Whole reports a failure of any of them.
  reader.Unsigned(task, 1);
  reader.Unsigned(options, 4);
  reader.Text(request.path);
  reader.MaybeText(request.timeZone);
  // The task is checked before the cast, so no number but 1 or 2 becomes a TWorkerTask.
  if (!reader.Whole() || (task != 1 && task != 2)) return std::nullopt;
  request.task = static_cast<TWorkerTask>(task);
  request.options = static_cast<std::uint32_t>(options);
  return request;
}

std::string AnswerFrame(const TPdfAnswer& answer) {
  TFrameWriter writer;
  writer.Unsigned(static_cast<std::uint8_t>(answer.outcome), 1);
  // This list sets the order on the channel. Swapping two texts here but not in ParseAnswer would
  // still parse, with their contents exchanged.
  for (const std::string* text :
       {&answer.failure, &answer.Title, &answer.Subject, &answer.Author, &answer.Keywords, &answer.Company}) {
    writer.Text(*text);
  }
  writer.Date(answer.Created);
  writer.Date(answer.LastSaved);
  writer.Unsigned(static_cast<std::uint32_t>(answer.PageCount), 4);
  writer.Text(answer.Heading);
  return std::move(writer).Frame();
}

std::optional<TPdfAnswer> ParseAnswer(std::string_view body) {
  TFrameReader reader(body);
  TPdfAnswer answer;
  std::uint64_t outcome = 0;
  std::uint64_t pageCount = 0;
  reader.Unsigned(outcome, 1);
  for (std::string* text :
       {&answer.failure, &answer.Title, &answer.Subject, &answer.Author, &answer.Keywords, &answer.Company}) {
    reader.Text(*text);
  }
  reader.Date(answer.Created);
  reader.Date(answer.LastSaved);
  reader.Unsigned(pageCount, 4);
  reader.Text(answer.Heading);
  // The outcome is checked while still a plain number; 3 or more makes the answer invalid.
  if (!reader.Whole() || outcome > 2) return std::nullopt;
  answer.outcome = static_cast<TWorkerOutcome>(outcome);
  // Going through 32 unsigned bits restores the sign: -1 travels as 0xFFFFFFFF and comes back as
  // -1.
  answer.PageCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(pageCount));
  return answer;
}

}  // namespace quorvane
