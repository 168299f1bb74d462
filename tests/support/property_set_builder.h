#pragma once
// Crafts summary-information streams byte by byte: a property-set header, one section with its
// pair list, and the typed values, with every count and offset open to being set wrong on purpose.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane::test {

using Bytes = std::vector<std::uint8_t>;

// Typed values as they sit in a section: the 32-bit type tag, then the data.
Bytes TypedI2(std::uint16_t value);
Bytes TypedI4(std::int32_t value);
Bytes TypedFileTime(std::uint64_t value);
// A VT_LPSTR whose byte count includes the terminating zero that follows the text.
Bytes TypedLpstr(std::string_view text);
// A VT_LPSTR with any byte count, followed by exactly `bytes`.
Bytes TypedLpstrCounted(std::uint32_t count, std::string_view bytes);
Bytes Typed(std::uint32_t tag, const Bytes& data);

void Append32(Bytes& out, std::uint32_t value);

class PropertySetBuilder {
 public:
  // The start of the section in the stream and the position of the first value in the section,
  // for pairs that point at a value of their own choosing.
  static constexpr std::uint32_t kSectionOffset = 48;
  std::uint32_t FirstValueOffset() const { return 8 + 8 * static_cast<std::uint32_t>(pairs_.size()); }

  // A pair whose value is placed after the pair list, in the order the values were added.
  PropertySetBuilder& Add(std::uint32_t id, Bytes value);
  // A pair that points at `valueOffset` from the section start, whatever lies there.
  PropertySetBuilder& AddPair(std::uint32_t id, std::uint32_t valueOffset);
  // Writes this property count instead of the number of pairs.
  PropertySetBuilder& WithCount(std::uint32_t count);
  // Writes this section offset at position 44 (the section itself stays at kSectionOffset).
  PropertySetBuilder& WithSectionOffset(std::uint32_t offset);

  Bytes Build() const;

 private:
  struct Pair {
    std::uint32_t id;
    std::optional<std::uint32_t> valueOffset;
    Bytes value;
  };
  std::vector<Pair> pairs_;
  std::optional<std::uint32_t> count_;
  std::optional<std::uint32_t> sectionOffset_;
};

}  // namespace quorvane::test
