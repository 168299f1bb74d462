#include "summary/summary_stream_parser.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>

#include "platform/code_page.h"
#include "platform/little_endian.h"
#include "platform/text_bound.h"
#include "summary/stream_view.h"

namespace quorvane {
namespace {

constexpr std::uint64_t kSectionOffsetPosition = 44;
constexpr std::uint32_t kCodePageId = 1;
constexpr std::uint32_t kTypeI2 = 2;
constexpr std::uint32_t kTypeI4 = 3;
constexpr std::uint32_t kTypeLpstr = 30;
constexpr std::uint32_t kTypeFileTime = 64;
// The most bytes of one stored text that are read and decoded. Every two stored bytes give at
// least one byte of UTF-8, and no character takes more than four, so this yields the whole kept
// bound of a longer text. (Only the escape sequences of ISO-2022-JP give nothing: such a text may
// keep less, never more.)
constexpr std::uint64_t kMaxStoredTextBytes = 4 * kMaxPropertyTextBytes;

// Stores one decoded value of a property set under its identifier.
using TPropertySink = void (TSummaryInformation::*)(std::uint32_t, TPropertyKind, std::span<const std::uint8_t>);

// Parses the first section of one property set into the record. Every position comes from the stream itself and is
// checked against its size, so a pair list can run no further than the stream holds.
class TSummaryStreamParser {
 public:
  TSummaryStreamParser(TStorageStream& stream, TSummaryInformation& info, TPropertySink sink)
      : view_(stream), info_(info), sink_(sink) {}

  void Parse() {
    const auto sectionOffset = Read32(kSectionOffsetPosition);
    if (!sectionOffset) return;
    section_ = *sectionOffset;
    const auto count = Read32(section_ + 4);
    if (!count || static_cast<std::int32_t>(*count) <= 0) return;
    count_ = *count;
    // The code page may follow the texts in the pair list, so a first pass looks for it alone.
    TCodePageDecoder decoder(CodePage());
    ForEachPair([&](std::uint32_t id, std::uint64_t valuePosition) { return StoreValue(id, valuePosition); });
    // A later pair of an identifier replaces an earlier one, and the record keeps each identifier
    // with one kind only, so storing the last text of each after the others gives the same record:
    // however many pairs name texts, at most one text per identifier is read and decoded.
    for (std::uint32_t id = 0; id < kPropertyIdsKept; ++id) {
      if (!lastTexts_[id]) continue;
      if (const auto text = TextAt(*lastTexts_[id], decoder)) {
        (info_.*sink_)(id, TPropertyKind::Text, {reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
      }
    }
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

  // Decodes the value at `position` by its type tag and stores it under `id`; a text is only
  // noted, to be read once the pair list is through. False when the value runs past the end of the
  // stream, which ends the parse.
  bool StoreValue(std::uint32_t id, std::uint64_t position) {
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
        // A negative length, or one that runs past the end, skips the property.
        const TTextPlace place{position + 8, *length};
        if (id < kPropertyIdsKept && static_cast<std::int32_t>(*length) >= 0 && place.position <= view_.Size() &&
            place.length <= view_.Size() - place.position) {
          lastTexts_[id] = place;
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
    (info_.*sink_)(id, kind, value);
    return true;
  }

  struct TTextPlace {
    std::uint64_t position;
    std::uint32_t length;
  };

  // The UTF-8 form of the text, cut to the bound every property text keeps to; nothing when it
  // cannot be read. Only the stored bytes the bound can need are read.
  std::optional<std::string> TextAt(const TTextPlace& place, TCodePageDecoder& decoder) {
    const std::uint64_t length = std::min<std::uint64_t>(place.length, kMaxStoredTextBytes);
    if (!view_.ReadText(place.position, length, decoder.UnitSize(), raw_)) return std::nullopt;
    std::string text = decoder.ToUtf8(raw_);
    text.resize(FittingLength(text, kMaxPropertyTextBytes));
    return text;
  }

  TStreamView view_;
  TSummaryInformation& info_;
  TPropertySink sink_;
  std::uint64_t section_ = 0;
  std::uint64_t count_ = 0;
  std::array<std::optional<TTextPlace>, kPropertyIdsKept> lastTexts_;
  std::vector<std::uint8_t> raw_;  // the bytes of the text being decoded, one buffer for all
};

}  // namespace

void ParseSummaryStream(TStorageStream& stream, TSummaryInformation& info) {
  TSummaryStreamParser(stream, info, &TSummaryInformation::SetProperty).Parse();
}

void ParseDocumentSummaryStream(TStorageStream& stream, TSummaryInformation& info) {
  TSummaryStreamParser(stream, info, &TSummaryInformation::SetDocumentSummaryProperty).Parse();
}

}  // namespace quorvane
