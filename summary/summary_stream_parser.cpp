#include "summary/summary_stream_parser.h"

#include <array>
#include <optional>
#include <unordered_map>

#include "platform/code_page.h"
#include "summary/stream_view.h"

namespace quorvane {
namespace {

constexpr std::uint64_t kSectionOffsetPosition = 44;
constexpr std::uint32_t kCodePageId = 1;
constexpr std::uint32_t kTypeI2 = 2;
constexpr std::uint32_t kTypeI4 = 3;
constexpr std::uint32_t kTypeLpstr = 30;
constexpr std::uint32_t kTypeFileTime = 64;

// One property value as decoded from its type tag. PastEnd ends the parse; Skipped stores nothing.
struct TDecodedValue {
  enum class State { PastEnd, Skipped, Present } state = State::Skipped;
  TPropertyKind kind = TPropertyKind::Int32;
  std::vector<std::uint8_t> bytes;

  static TDecodedValue Of(State state) { return {state, TPropertyKind::Int32, {}}; }
};

// Parses one summary stream into the record. Every position comes from the stream itself and is
// checked against its size, so a pair list can run no further than the stream holds.
class TSummaryStreamParser {
 public:
  TSummaryStreamParser(TStorageStream& stream, TSummaryInformation& info) : view_(stream), info_(info) {}

  void Parse() {
    const auto sectionOffset = Read32(kSectionOffsetPosition);
    if (!sectionOffset) return;
    section_ = *sectionOffset;
    const auto count = Read32(section_ + 4);
    if (!count || static_cast<std::int32_t>(*count) <= 0) return;
    count_ = *count;
    // The code page may follow the texts in the pair list, so a first pass looks for it alone.
    TCodePageDecoder decoder(CodePage());
    ForEachPair([&](std::uint32_t id, std::uint64_t valuePosition) {
      const TDecodedValue& value = ValueAt(valuePosition, decoder);
      if (value.state == TDecodedValue::State::PastEnd) return false;
      if (value.state == TDecodedValue::State::Present) info_.SetProperty(id, value.kind, value.bytes);
      return true;
    });
  }

 private:
  std::optional<std::uint32_t> Read32(std::uint64_t position) {
    std::array<std::uint8_t, 4> bytes{};
    if (!view_.ReadAt(position, bytes)) return std::nullopt;
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  }

  // Calls visit(identifier, value position) for each pair in order until it returns false or the
  // pair list runs past the end of the stream.
  template <typename Visit>
  void ForEachPair(Visit visit) {
    for (std::uint64_t i = 0; i < count_; ++i) {
      const std::uint64_t pairPosition = section_ + 8 + 8 * i;
      const auto id = Read32(pairPosition);
      const auto valueOffset = Read32(pairPosition + 4);
      if (!id || !valueOffset || !visit(*id, section_ + *valueOffset)) return;
    }
  }

  // The code page the texts are stored in: the last readable VT_I2 code-page property, read as an
  // unsigned 16-bit number; 1252 without one.
  std::uint16_t CodePage() {
    std::uint16_t codePage = kCodePageWindowsLatin1;
    ForEachPair([&](std::uint32_t id, std::uint64_t valuePosition) {
      std::array<std::uint8_t, 2> value{};
      if (id == kCodePageId && Read32(valuePosition) == kTypeI2 && view_.ReadAt(valuePosition + 4, value)) {
        codePage = static_cast<std::uint16_t>(value[0] | value[1] << 8);
      }
      return true;
    });
    return codePage;
  }

  // Values are decoded once per position: a pair list that names one long text many times costs
  // no more than the text itself.
  const TDecodedValue& ValueAt(std::uint64_t position, TCodePageDecoder& decoder) {
    if (const auto found = values_.find(position); found != values_.end()) return found->second;
    return values_.emplace(position, Decode(position, decoder)).first->second;
  }

  TDecodedValue Decode(std::uint64_t position, TCodePageDecoder& decoder) {
    const auto tag = Read32(position);
    if (!tag) return TDecodedValue::Of(TDecodedValue::State::PastEnd);
    const std::uint64_t data = position + 4;
    switch (*tag) {
      case kTypeI4: return Raw(data, 4, TPropertyKind::Int32);
      case kTypeFileTime: return Raw(data, 8, TPropertyKind::FileTime);
      case kTypeLpstr: {
        const auto length = Read32(data);
        if (!length) return TDecodedValue::Of(TDecodedValue::State::PastEnd);
        std::vector<std::uint8_t> text;
        // A negative length, or one longer than the stream has left, skips the property.
        if (static_cast<std::int32_t>(*length) < 0 || !view_.ReadText(data + 4, *length, decoder.UnitSize(), text)) {
          return TDecodedValue::Of(TDecodedValue::State::Skipped);
        }
        const std::string utf8 = decoder.ToUtf8(text);
        return {TDecodedValue::State::Present, TPropertyKind::Text, {utf8.begin(), utf8.end()}};
      }
      default: return TDecodedValue::Of(TDecodedValue::State::Skipped);
    }
  }

  TDecodedValue Raw(std::uint64_t position, std::size_t size, TPropertyKind kind) {
    TDecodedValue value{TDecodedValue::State::Present, kind, std::vector<std::uint8_t>(size)};
    if (!view_.ReadAt(position, value.bytes)) return TDecodedValue::Of(TDecodedValue::State::PastEnd);
    return value;
  }

  TStreamView view_;
  TSummaryInformation& info_;
  std::uint64_t section_ = 0;
  std::uint64_t count_ = 0;
  std::unordered_map<std::uint64_t, TDecodedValue> values_;
};

}  // namespace

void ParseSummaryStream(TStorageStream& stream, TSummaryInformation& info) { TSummaryStreamParser(stream, info).Parse(); }

}  // namespace quorvane
