#include "summary/summary_stream_parser.h"

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/code_page.h"
#include "platform/little_endian.h"
#include "summary/stream_view.h"

namespace quorvane {
namespace {

constexpr std::uint64_t kSectionOffsetPosition = 44;
constexpr std::uint32_t kCodePageId = 1;
constexpr std::uint32_t kTypeI2 = 2;
constexpr std::uint32_t kTypeI4 = 3;
constexpr std::uint32_t kTypeLpstr = 30;
constexpr std::uint32_t kTypeFileTime = 64;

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
    ForEachPair([&](std::uint32_t id, std::uint64_t valuePosition) { return StoreValue(id, valuePosition, decoder); });
  }

 private:
  // The little-endian integer of type T at `position`; nothing when it runs past the end of the stream.
  template <std::unsigned_integral T>
  std::optional<T> Read(std::uint64_t position) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    if (!view_.ReadAt(position, bytes)) return std::nullopt;
    return LittleEndianAt<T>(bytes, 0);
  }
  std::optional<std::uint32_t> Read32(std::uint64_t position) { return Read<std::uint32_t>(position); }

  // Calls visit(identifier, value position) for each pair in order until it returns false or the
  // pair list runs past the end of the stream.
  template <typename Visit>
  void ForEachPair(Visit visit) {
    for (std::uint64_t i = 0; i < count_; ++i) {
      const std::uint64_t pair = section_ + 8 + 8 * i;  // the identifier, then the value's offset
      const auto id = Read32(pair);
      const auto valueOffset = Read32(pair + 4);
      if (!id || !valueOffset || !visit(*id, section_ + *valueOffset)) return;
    }
  }

  // The code page the texts are stored in: the last readable VT_I2 code-page property, read as an
  // unsigned 16-bit number; 1252 without one.
  std::uint16_t CodePage() {
    std::uint16_t codePage = kCodePageWindowsLatin1;
    ForEachPair([&](std::uint32_t id, std::uint64_t valuePosition) {
      if (id != kCodePageId || Read32(valuePosition) != kTypeI2) return true;
      if (const auto value = Read<std::uint16_t>(valuePosition + 4)) codePage = *value;
      return true;
    });
    return codePage;
  }

  // Decodes the value at `position` by its type tag and stores it under `id`. False when the value
  // runs past the end of the stream, which ends the parse.
  bool StoreValue(std::uint32_t id, std::uint64_t position, TCodePageDecoder& decoder) {
    const auto tag = Read32(position);
    if (!tag) return false;
    switch (*tag) {
      case kTypeI4:
        return StoreRaw(id, position + 4, 4, TPropertyKind::Int32);
      case kTypeFileTime:
        return StoreRaw(id, position + 4, 8, TPropertyKind::FileTime);
      case kTypeLpstr: {
        const auto length = Read32(position + 4);
        if (!length) return false;
        if (const std::string* text = TextAt(position + 8, *length, decoder)) {
          info_.SetProperty(id, TPropertyKind::Text,
                            {reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
        }
        return true;
      }
      default:
        return true;
    }
  }

  bool StoreRaw(std::uint32_t id, std::uint64_t position, std::size_t size, TPropertyKind kind) {
    std::array<std::uint8_t, 8> bytes{};
    const auto value = std::span(bytes).first(size);
    if (!view_.ReadAt(position, value)) return false;
    info_.SetProperty(id, kind, value);
    return true;
  }

  // The UTF-8 form of the text of `length` bytes at `position`; nullptr when the length is negative
  // or runs past the end, which skips the property. Each text is decoded once: a pair list that
  // names one long text many times costs no more than the text itself.
  const std::string* TextAt(std::uint64_t position, std::uint32_t length, TCodePageDecoder& decoder) {
    if (static_cast<std::int32_t>(length) < 0) return nullptr;
    auto [entry, added] = texts_.try_emplace(position);
    if (added && view_.ReadText(position, length, decoder.UnitSize(), raw_)) entry->second = decoder.ToUtf8(raw_);
    return entry->second ? &*entry->second : nullptr;
  }

  TStreamView view_;
  TSummaryInformation& info_;
  std::uint64_t section_ = 0;
  std::uint64_t count_ = 0;
  std::unordered_map<std::uint64_t, std::optional<std::string>> texts_;
  std::vector<std::uint8_t> raw_;  // the bytes of the text being decoded, one buffer for all
};

}  // namespace

void ParseSummaryStream(TStorageStream& stream, TSummaryInformation& info) {
  TSummaryStreamParser(stream, info).Parse();
}

}  // namespace quorvane
