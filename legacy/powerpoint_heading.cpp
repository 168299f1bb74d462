#include "legacy/powerpoint_heading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/powerpoint_persist.h"
#include "legacy/powerpoint_records.h"
#include "legacy/powerpoint_slide_text.h"
#include "platform/code_page.h"
#include "platform/heading_candidate.h"
#include "platform/heading_text.h"

namespace quorvane {
namespace {

using namespace ppt;

// A TextBytesAtom's bytes are the low bytes of characters below U+0100: ISO 8859-1.
constexpr std::uint16_t kCodePageLatin1 = 28591;

bool IsTitle(const TSlideText& text) { return text.textType == kTitleText || text.textType == kCenterTitleText; }

// Decodes the slide's texts as headings, within one bound of bytes read for all of them.
class TTextDecoder {
 public:
  explicit TTextDecoder(TRecordStream& document) : document_(document) {}

  // The text as one clean line (paragraph ends, line breaks and tabs as spaces); "" for an empty
  // text and for every text once the bound is reached.
  std::string Heading(const TSlideText& text) {
    if (!text.characters) return {};
    auto bytes = document_.Body(*text.characters, left_);
    if (!bytes) {
      left_ = 0;
      return {};
    }
    left_ -= bytes->size();
    TCodePageDecoder& decoder = text.characters->type == kTextCharsAtom ? utf16_ : latin1_;
    // A zero character is a control character like the others, a space in the heading, where the
    // decoder would end the text.
    const std::size_t unit = decoder.UnitSize();
    for (std::size_t at = 0; bytes->size() - at >= unit; at += unit) {
      const auto character = bytes->begin() + static_cast<std::ptrdiff_t>(at);
      if (std::all_of(character, character + static_cast<std::ptrdiff_t>(unit), [](auto byte) { return byte == 0; })) {
        *character = ' ';
      }
    }
    return HeadingText(decoder.ToUtf8(*bytes));
  }

  // The heading of the first text that `counts` and whose heading CountsAsHeading takes.
  template <class TCounts>
  std::string First(const std::vector<TSlideText>& texts, TCounts counts) {
    for (const TSlideText& text : texts) {
      if (!counts(text)) continue;
      std::string heading = Heading(text);
      if (CountsAsHeading(heading)) return heading;
    }
    return {};
  }

 private:
  TRecordStream& document_;
  std::size_t left_ = kMaxPowerPointTextBytes;
  TCodePageDecoder utf16_{kCodePageUtf16};
  TCodePageDecoder latin1_{kCodePageLatin1};
};

}  // namespace

std::string ReadPowerPointHeading(TRootStorage& storage) {
  const auto documentStream = storage.OpenStream(std::u16string(kDocumentStream));
  const auto currentUser = storage.OpenStream(std::u16string(kCurrentUserStream));
  if (!documentStream || !currentUser) return {};
  TRecordStream document(*documentStream);
  const std::optional<TPersistDirectory> directory = TPersistDirectory::ReadLive(*currentUser, document);
  if (!directory) return {};
  const auto documentContainer =
      PersistObject(document, *directory, directory->DocumentPersistId(), kDocumentContainer);
  if (!documentContainer) return {};
  const std::optional<TSlideEntry> entry = FirstSlideEntry(document, *documentContainer);
  if (!entry) return {};
  const auto slide = PersistObject(document, *directory, entry->persistId, kSlideContainer);
  if (!slide) return {};
  const std::vector<TSlideText> drawing = DrawingTexts(document, *slide, *entry);
  TTextDecoder decoder(document);
  std::string heading = decoder.First(drawing, IsTitle);
  if (heading.empty()) heading = decoder.First(entry->texts, IsTitle);
  if (heading.empty()) heading = decoder.First(drawing, [](const TSlideText&) { return true; });
  return heading;
}

}  // namespace quorvane
