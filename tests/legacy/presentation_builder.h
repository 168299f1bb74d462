#pragma once
// Builds PowerPoint 97 files record by record for tests: records and containers, the shapes and
// texts of a slide's drawing, and a document stream written edit by edit (each edit a persist
// directory and a UserEditAtom that links to the edit before it), inside a real compound file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorvane::test {

using TBytes = std::vector<std::uint8_t>;

TBytes U32(std::uint32_t value);
// A record with that header and body; `version` 0xF marks a container.
TBytes Record(std::uint16_t type, const TBytes& body, std::uint16_t instance = 0, std::uint8_t version = 0);
TBytes Container(std::uint16_t type, const std::vector<TBytes>& children, std::uint16_t instance = 0);

TBytes TextHeader(std::uint32_t textType);
TBytes TextChars(const std::u16string& text);
TBytes TextBytes(const std::string& latin1);
TBytes OutlineTextRef(std::int32_t index);
// A shape whose client text box holds these records.
TBytes TextBox(const std::vector<TBytes>& textRecords);
TBytes Group(const std::vector<TBytes>& shapes);
// A SlideContainer whose drawing holds the shapes in one group, after `beforeGroup` (records of
// the drawing container that come first).
TBytes Slide(const std::vector<TBytes>& shapes, const std::vector<TBytes>& beforeGroup = {});
// A slide list (instance 0 lists the slides) whose entries are a SlidePersistAtom for each
// persist id, each followed by its text records.
struct TListEntry {
  std::uint32_t persistId;
  std::vector<TBytes> texts;
};
TBytes SlideList(const std::vector<TListEntry>& entries, std::uint16_t instance = 0);
TBytes Document(const std::vector<TBytes>& children);

inline constexpr std::uint32_t kPlainToken = 0xE391C05F;
inline constexpr std::uint32_t kEncryptedToken = 0xF3D1C4DF;

class TPresentationBuilder {
 public:
  static constexpr std::uint32_t kDocumentId = 1;

  // Appends a persist object to the document stream, to be listed by the next edit.
  TPresentationBuilder& Object(std::uint32_t persistId, const TBytes& record);
  // Lists a persist id at an offset already in the stream, without appending anything.
  TPresentationBuilder& Alias(std::uint32_t persistId, std::uint32_t offset);
  // Appends the persist directory of the objects added since the last edit and a UserEditAtom
  // linked to the last edit (of `extraBytes` more field bytes: 4 for an encrypted document's);
  // returns the edit's offset.
  std::uint32_t Edit(std::uint32_t extraBytes = 0);
  // Sets the link of the edit at `edit` to an older edit, as a crafted file might.
  void LinkEdit(std::uint32_t edit, std::uint32_t olderEdit);

  const TBytes& Stream() const { return stream_; }
  TBytes& Stream() { return stream_; }
  // The offsets of the edits, oldest first.
  const std::vector<std::uint32_t>& Edits() const { return edits_; }
  // A compound file of the document stream and a Current User stream whose atom has that token
  // and leads to `currentEdit` (the last edit when 0).
  TBytes File(std::uint32_t currentEdit = 0, std::uint32_t token = kPlainToken) const;

 private:
  TBytes stream_;
  std::map<std::uint32_t, std::uint32_t> pending_;  // persist id -> offset, since the last edit
  std::vector<std::uint32_t> edits_;
};

// A file of one edit: the document (of those children) and each slide under its persist id.
TBytes OneEditFile(const std::vector<TBytes>& documentChildren, const std::map<std::uint32_t, TBytes>& slides);

}  // namespace quorvane::test
