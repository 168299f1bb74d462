/*
 * Encodes typed values as little-endian bytes and assembles them into a property-set stream with
 * one section. The add and override calls only record what is wanted; Build lays out header, pair
 * list and values in one pass and computes each offset and count that was not overridden. Building
 * therefore leaves the builder unchanged and can be repeated.
 */
#include "tests/support/property_set_builder.h"

namespace quorvane::test {
namespace {

// FMTID_SummaryInformation, F29F85E0-4FF9-1068-AB91-08002B27B3D9, in its stored byte order.
constexpr std::uint8_t kSummaryFormatId[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                               0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};

void PadTo4(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

void Append32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes Typed(std::uint32_t tag, const Bytes& data) {
  Bytes out;
  Append32(out, tag);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes TypedI2(std::uint16_t value) {
  // The two zeros fill the value up to four bytes: 1252 (0x04E4) is stored as E4 04 00 00 after
  // the tag.
  return Typed(2, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8), 0, 0});
}

Bytes TypedI4(std::int32_t value) {
  Bytes data;
  Append32(data, static_cast<std::uint32_t>(value));
  return Typed(3, data);
}

Bytes TypedFileTime(std::uint64_t value) {
  Bytes data;
  Append32(data, static_cast<std::uint32_t>(value));
  Append32(data, static_cast<std::uint32_t>(value >> 32));
  return Typed(64, data);
}

Bytes TypedLpstrCounted(std::uint32_t count, std::string_view bytes) {
  Bytes data;
  Append32(data, count);
  data.insert(data.end(), bytes.begin(), bytes.end());
  return Typed(30, data);
}

Bytes TypedLpstr(std::string_view text) {
  // The count covers the text and its zero but not the padding: "Hi" gives count 3, then 4 + 4 + 3
  // = 11 bytes, padded to 12.
  Bytes out = TypedLpstrCounted(static_cast<std::uint32_t>(text.size() + 1), text);
  out.push_back(0);
  PadTo4(out);
  return out;
}

PropertySetBuilder& PropertySetBuilder::Add(std::uint32_t id, Bytes value) {
  pairs_.push_back({id, std::nullopt, std::move(value)});
  return *this;
}

PropertySetBuilder& PropertySetBuilder::AddPair(std::uint32_t id, std::uint32_t valueOffset) {
  pairs_.push_back({id, valueOffset, {}});
  return *this;
}

PropertySetBuilder& PropertySetBuilder::WithCount(std::uint32_t count) {
  count_ = count;
  return *this;
}

PropertySetBuilder& PropertySetBuilder::WithSectionOffset(std::uint32_t offset) {
  sectionOffset_ = offset;
  return *this;
}

Bytes PropertySetBuilder::Build() const {
  Bytes stream = {0xFE, 0xFF, 0x00, 0x00, 0x05, 0x01, 0x02, 0x00};  // byte order, version, system
  stream.resize(24, 0);                                             // class identifier
  Append32(stream, 1);                                              // one section
  stream.insert(stream.end(), std::begin(kSummaryFormatId), std::end(kSummaryFormatId));
  // This field sits at 8 + 16 + 4 + 16 = 44, so the section begins at 48, which kSectionOffset
  // must match if the header layout changes.
  Append32(stream, sectionOffset_.value_or(kSectionOffset));

  Bytes values;
  Bytes pairList;
  for (const Pair& pair : pairs_) {
    Append32(pairList, pair.id);
    // The offset is taken before the value is appended. With two pairs the values start at 8 + 16
    // = 24, so after an 8-byte first value the second is at 32. A pair with its own offset adds no
    // bytes here but still takes its place in the list.
    Append32(pairList, pair.valueOffset.value_or(FirstValueOffset() + static_cast<std::uint32_t>(values.size())));
    values.insert(values.end(), pair.value.begin(), pair.value.end());
    PadTo4(values);
  }
  // The size counts the real content, including the 8 bytes of size and count fields, even when
  // the count written next is overridden.
  Append32(stream, static_cast<std::uint32_t>(8 + pairList.size() + values.size()));
  Append32(stream, count_.value_or(static_cast<std::uint32_t>(pairs_.size())));
  stream.insert(stream.end(), pairList.begin(), pairList.end());
  stream.insert(stream.end(), values.begin(), values.end());
  return stream;
}

}  // namespace quorvane::test
