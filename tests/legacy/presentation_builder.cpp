/*
 * Assembles PowerPoint byte streams from the inside out: a helper returns finished bytes, and its
 * caller wraps them as the body of a larger record. Record writes the shared 8-byte header, and
 * the other record helpers end in it, directly or through Container. The builder appends finished
 * records to stream_ and notes their offsets in pending_, which Edit turns into a persist
 * directory and then clears. edits_ keeps the offsets of the edits written, so a new edit can link
 * back and File can find the last one. Call Edit after adding the objects it should list and
 * before File, which writes stream_ as it stands.
 */
#include "tests/legacy/presentation_builder.h"

#include "tests/support/compound_file_writer.h"

namespace quorvane::test {
namespace {

constexpr std::uint8_t kContainer = 0xF;

void Append(TBytes& to, const TBytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

TBytes Joined(const std::vector<TBytes>& parts) {
  TBytes all;
  for (const TBytes& part : parts) Append(all, part);
  return all;
}

// Overwrites four bytes in place, lowest byte first, and does not grow the vector, so at + 4 must
// not exceed its size.
void PutU32(TBytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

TBytes U32(std::uint32_t value) {
  TBytes bytes(4);
  PutU32(bytes, 0, value);
  return bytes;
}

TBytes Record(std::uint16_t type, const TBytes& body, std::uint16_t instance, std::uint8_t version) {
  // Version takes the low 4 bits and instance the 12 above: version 2 with instance 1 gives 0x12,
  // stored as 12 00. An instance above 0xFFF loses its top bits in the cast.
  const auto versionAndInstance = static_cast<std::uint16_t>(version | (instance << 4));
  TBytes bytes = {static_cast<std::uint8_t>(versionAndInstance), static_cast<std::uint8_t>(versionAndInstance >> 8),
                  static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8)};
  Append(bytes, U32(static_cast<std::uint32_t>(body.size())));
  Append(bytes, body);
  return bytes;
}

TBytes Container(std::uint16_t type, const std::vector<TBytes>& children, std::uint16_t instance) {
  return Record(type, Joined(children), instance, kContainer);
}

TBytes TextHeader(std::uint32_t textType) { return Record(0x0F9F, U32(textType)); }

TBytes TextChars(const std::u16string& text) {
  TBytes body;
  for (char16_t unit : text) {
    body.push_back(static_cast<std::uint8_t>(unit));
    body.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return Record(0x0FA0, body);
}

TBytes TextBytes(const std::string& latin1) { return Record(0x0FA8, TBytes(latin1.begin(), latin1.end())); }

// The cast keeps the bits of a negative index, so -1 is written as FF FF FF FF.
TBytes OutlineTextRef(std::int32_t index) { return Record(0x0F9E, U32(static_cast<std::uint32_t>(index))); }

TBytes TextBox(const std::vector<TBytes>& textRecords) {
  const TBytes shapeRecord = Record(0xF00A, TBytes(8, 0), 1, 2);  // OfficeArtFSP
  return Container(0xF004, {shapeRecord, Container(0xF00D, textRecords)});
}

TBytes Group(const std::vector<TBytes>& shapes) {
  std::vector<TBytes> children = {Container(0xF004, {Record(0xF009, TBytes(16, 0), 0, 1)})};  // the group's own shape
  children.insert(children.end(), shapes.begin(), shapes.end());
  return Container(0xF003, children);
}

TBytes Slide(const std::vector<TBytes>& shapes, const std::vector<TBytes>& beforeGroup) {
  std::vector<TBytes> drawing = {Record(0xF008, TBytes(8, 0), 1)};  // OfficeArtFDG
  drawing.insert(drawing.end(), beforeGroup.begin(), beforeGroup.end());
  drawing.push_back(Group(shapes));
  const TBytes slideAtom = Record(0x03EF, TBytes(24, 0), 0, 2);
  return Container(0x03EE, {slideAtom, Container(0x040C, {Container(0xF002, drawing)})});
}

TBytes SlideList(const std::vector<TListEntry>& entries, std::uint16_t instance) {
  std::vector<TBytes> children;
  for (const TListEntry& entry : entries) {
    TBytes persist = U32(entry.persistId);
    // The atom's body is 20 bytes: the persist id, then 16 zero bytes.
    persist.resize(20, 0);
    children.push_back(Record(0x03F3, persist));
    children.insert(children.end(), entry.texts.begin(), entry.texts.end());
  }
  return Container(0x0FF0, children, instance);
}

TBytes Document(const std::vector<TBytes>& children) {
  std::vector<TBytes> all = {Record(0x03E9, TBytes(40, 0), 0, 1)};  // DocumentAtom
  all.insert(all.end(), children.begin(), children.end());
  all.push_back(Record(0x03EA, {}));  // EndDocumentAtom
  return Container(0x03E8, all);
}

TPresentationBuilder& TPresentationBuilder::Object(std::uint32_t persistId, const TBytes& record) {
  // Adding an id twice before an Edit leaves both records in the stream, but only the later offset
  // is listed.
  pending_[persistId] = static_cast<std::uint32_t>(stream_.size());
  Append(stream_, record);
  return *this;
}

TPresentationBuilder& TPresentationBuilder::Alias(std::uint32_t persistId, std::uint32_t offset) {
  pending_[persistId] = offset;
  return *this;
}

std::uint32_t TPresentationBuilder::Edit(std::uint32_t extraBytes) {
  // Runs of consecutive persist ids share one PersistDirectoryEntry, whose count has 12 bits.
  TBytes directory;
  // Ids 1, 2, 3 and 7 give two entries: 0x00300001 with three offsets, then 0x00100007 with one.
  // The map's ascending order brings consecutive ids together. An id has to fit the low 20 bits,
  // or it would mix with the count.
  for (auto run = pending_.begin(); run != pending_.end();) {
    auto end = run;
    std::uint32_t count = 0;
    while (end != pending_.end() && end->first == run->first + count && count < 0xFFF) {
      ++end;
      ++count;
    }
    Append(directory, U32(run->first | (count << 20)));
    for (auto it = run; it != end; ++it) Append(directory, U32(it->second));
    run = end;
  }
  pending_.clear();
  const auto directoryOffset = static_cast<std::uint32_t>(stream_.size());
  Append(stream_, Record(0x1772, directory));
  TBytes edit(0x1C + extraBytes, 0);
  // The first edit has no older one, so its link is 0.
  PutU32(edit, 8, edits_.empty() ? 0 : edits_.back());
  PutU32(edit, 12, directoryOffset);
  PutU32(edit, 16, kDocumentId);
  edits_.push_back(static_cast<std::uint32_t>(stream_.size()));
  Append(stream_, Record(0x0FF5, edit));
  return edits_.back();
}

void TPresentationBuilder::LinkEdit(std::uint32_t edit, std::uint32_t olderEdit) {
  PutU32(stream_, edit + 8 + 8, olderEdit);  // offsetLastEdit, after the header and 8 bytes of fields
}

TBytes TPresentationBuilder::File(std::uint32_t currentEdit, std::uint32_t token) const {
  // 0x14 counts 20 bytes: this size field, the token, the edit's offset and the 8 bytes that close
  // the atom.
  TBytes atom = U32(0x14);
  Append(atom, U32(token));
  Append(atom, U32(currentEdit != 0 || edits_.empty() ? currentEdit : edits_.back()));
  Append(atom, {0, 0, 0xF4, 0x03, 3, 0, 0, 0});  // lenUserName, docFileVersion, versions, unused
  TCompoundFileWriter writer;
  writer.AddStream(u"Current User", Record(0x0FF6, atom));
  writer.AddStream(u"PowerPoint Document", stream_);
  return writer.Bytes();
}

TBytes OneEditFile(const std::vector<TBytes>& documentChildren, const std::map<std::uint32_t, TBytes>& slides) {
  TPresentationBuilder builder;
  builder.Object(TPresentationBuilder::kDocumentId, Document(documentChildren));
  // A slide keyed kDocumentId would take over the document's entry, as both go through the same
  // pending map.
  for (const auto& [persistId, slide] : slides) builder.Object(persistId, slide);
  builder.Edit();
  return builder.File();
}

}  // namespace quorvane::test
