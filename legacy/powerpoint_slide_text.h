#pragma once
// The texts of a PowerPoint 97 slide: those of its entry in the document's slide list, and those
// its drawing's text boxes show, each with its text type, found without decoding a character.
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/record_stream.h"

namespace quorvane::ppt {

// One text: the type of its TextHeaderAtom and the atom that holds its characters (none for an
// empty text).
struct TSlideText {
  std::uint32_t textType = 0;
  std::optional<TRecord> characters;  // a TextCharsAtom or a TextBytesAtom
};

// The first slide of the document's slide list: its persist object and the texts that follow its
// SlidePersistAtom up to the next slide's.
struct TSlideEntry {
  std::uint32_t persistId = 0;
  std::vector<TSlideText> texts;
};

// The first entry of the DocumentContainer's list of slides; nothing when it has none.
std::optional<TSlideEntry> FirstSlideEntry(TRecordStream& document, const TRecord& documentContainer);

// The texts of the slide's drawing, shape by shape in drawing order (groups walked into): a text
// box's own text, or the text of `entry` its OutlineTextRefAtom points to.
std::vector<TSlideText> DrawingTexts(TRecordStream& document, const TRecord& slideContainer, const TSlideEntry& entry);

}  // namespace quorvane::ppt
