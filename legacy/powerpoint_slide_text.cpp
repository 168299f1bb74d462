#include "legacy/powerpoint_slide_text.h"

#include "legacy/powerpoint_records.h"
#include "platform/little_endian.h"

namespace quorvane::ppt {
namespace {

// [MS-PPT] SlidePersistAtom: persistIdRef is its first field; TextHeaderAtom's only field is
// textType; OutlineTextRefAtom's, index (signed, zero-based among the slide's TextHeaderAtoms).
constexpr std::size_t kFieldBytes = 4;

std::optional<std::uint32_t> FirstField(TRecordStream& document, const TRecord& atom) {
  const auto bytes = document.BodyStart(atom, kFieldBytes);
  if (!bytes) return std::nullopt;
  return LittleEndianAt<std::uint32_t>(*bytes, 0);
}

// Adds what a text record says to `texts`: a TextHeaderAtom starts a text, the characters atom
// right after it fills it. Other records (styles, rulers, ...) say nothing here.
void AddTextRecord(TRecordStream& document, const TRecord& record, std::vector<TSlideText>& texts) {
  if (record.type == kTextHeaderAtom) {
    if (const std::optional<std::uint32_t> textType = FirstField(document, record)) texts.push_back({*textType, {}});
  } else if ((record.type == kTextCharsAtom || record.type == kTextBytesAtom) && !texts.empty() &&
             !texts.back().characters) {
    texts.back().characters = record;
  }
}

std::optional<TRecord> ChildOfType(TRecordStream& document, const TRecord& container, std::uint16_t type) {
  std::optional<TRecord> found;
  ForEachChild(document, container, [&](const TRecord& child) {
    if (child.type == type && child.IsContainer()) found = child;
    return !found;
  });
  return found;
}

// The texts of one OfficeArtClientTextbox: its own text records, or an outline reference.
void AddTextboxTexts(TRecordStream& document, const TRecord& textbox, const TSlideEntry& entry,
                     std::vector<TSlideText>& texts) {
  ForEachChild(document, textbox, [&](const TRecord& child) {
    if (child.type != kOutlineTextRefAtom) {
      AddTextRecord(document, child, texts);
    } else if (const std::optional<std::uint32_t> index = FirstField(document, child);
               index && *index < entry.texts.size()) {  // a negative index reads as a huge one
      texts.push_back(entry.texts[*index]);
    }
    return true;
  });
}

}  // namespace

std::optional<TSlideEntry> FirstSlideEntry(TRecordStream& document, const TRecord& documentContainer) {
  std::optional<TRecord> slideList;
  ForEachChild(document, documentContainer, [&](const TRecord& child) {
    if (child.type == kSlideListWithText && child.instance == kSlideListOfSlides && child.IsContainer()) {
      slideList = child;
    }
    return !slideList;
  });
  if (!slideList) return std::nullopt;
  std::optional<TSlideEntry> entry;
  ForEachChild(document, *slideList, [&](const TRecord& child) {
    if (child.type != kSlidePersistAtom) {
      if (entry) AddTextRecord(document, child, entry->texts);
      return true;
    }
    if (entry) return false;  // the second slide's entry starts
    const std::optional<std::uint32_t> persistId = FirstField(document, child);
    if (!persistId) return false;
    entry = TSlideEntry{*persistId, {}};
    return true;
  });
  return entry;
}

std::vector<TSlideText> DrawingTexts(TRecordStream& document, const TRecord& slideContainer, const TSlideEntry& entry) {
  std::vector<TSlideText> texts;
  const std::optional<TRecord> drawing = ChildOfType(document, slideContainer, kDrawingContainer);
  if (!drawing) return texts;
  // [MS-ODRAW]: the OfficeArtDgContainer holds the group of all shapes, groups hold shapes and
  // groups, a shape its client text box.
  WalkRecords(document, *drawing, [&](const TRecord& record) {
    switch (record.type) {
      case kOfficeArtDgContainer:
      case kOfficeArtSpgrContainer:
      case kOfficeArtSpContainer:
        return TWalkStep::Enter;
      case kOfficeArtClientTextbox:
        AddTextboxTexts(document, record, entry, texts);
        return TWalkStep::Pass;
      default:
        return TWalkStep::Pass;
    }
  });
  return texts;
}

}  // namespace quorvane::ppt
