/*
 * Turns page 1 of a PDF into words with their boxes, font sizes and character counts. A plan made
 * first decides whether poppler reads the source itself, a copy held in memory, or nothing. The
 * chosen source is opened, its first page measured, and each text box poppler lists becomes one
 * word, in the same order. Failures, exceptions derived from std::exception included, end as
 * nullopt.
 */
#include "pdf/page_words.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "pdf/page_one_plan.h"
#include "pdf/poppler_document.h"
#include "platform/json_text.h"
#include "platform/unicode_class.h"

namespace quorvane {
namespace {

// Counts the characters of `text` (UTF-16, as poppler keeps it) that are not white space, and the
// letters among them.
void CountCharacters(const poppler::ustring& text, TPageWord& word) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    const bool pair = code >= kHighSurrogateFirst && code < kLowSurrogateFirst && at + 1 < text.size() &&
                      text[at + 1] >= kLowSurrogateFirst && text[at + 1] <= kLowSurrogateLast;
    if (pair) {
      // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, counted as one
      // character; an unpaired surrogate is classified by its own value.
      code = 0x10000 + ((code - kHighSurrogateFirst) << 10) + (text[at + 1] - kLowSurrogateFirst);
      ++at;
    }
    if (IsUnicodeSpace(code)) continue;
    ++word.characters;
    if (IsUnicodeLetter(code)) ++word.letters;
  }
}

TPageWord Word(const poppler::text_box& box) {
  TPageWord word;
  const poppler::ustring text = box.text();
  const poppler::byte_array utf8 = text.to_utf8();
  word.text.assign(utf8.begin(), utf8.end());
  const poppler::rectf place = box.bbox();
  word.xMin = place.left();
  word.yMin = place.top();
  word.xMax = place.right();
  word.yMax = place.bottom();
  word.fontSize = box.get_font_size();
  word.quarterTurns = box.rotation();
  word.spaceAfter = box.has_space_after();
  CountCharacters(text, word);
  return word;
}

std::optional<TPageWords> ReadWords(const TPdfSource& source) {
  const std::unique_ptr<poppler::document> document = OpenPopplerDocument(source);
  if (!document || document->is_locked() || document->pages() < 1) return std::nullopt;
  const std::unique_ptr<poppler::page> page(document->create_page(0));
  if (!page) return std::nullopt;

  TPageWords words;
  const poppler::rectf crop = page->page_rect(poppler::crop_box);
  // A quarter turn either way swaps the sides: a crop box 612 wide and 792 high is displayed 792
  // wide and 612 high.
  const bool turned = page->orientation() == poppler::page::landscape || page->orientation() == poppler::page::seascape;
  words.width = turned ? crop.height() : crop.width();
  words.height = turned ? crop.width() : crop.height();
  for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
    words.words.push_back(Word(box));
  }
  return words;
}

}  // namespace

std::optional<TPageWords> ReadPageOneWords(const TPdfSource& source) {
  try {
    const TPageOnePlan plan = PlanPageOne(source);
    switch (plan.read) {
      case TPageOneRead::AsItIs:
        return ReadWords(source);
      case TPageOneRead::Copy:
        // The memory source only points into plan.copy, so plan must outlive this call; the words
        // returned own their text.
        return ReadWords(TPdfSource::Memory(plan.copy.data(), plan.copy.size()));
      case TPageOneRead::NotAtAll:
        break;
    }
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace quorvane
