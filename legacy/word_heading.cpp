#include "legacy/word_heading.h"

#include "legacy/word_fib.h"
#include "legacy/word_paragraph_styles.h"
#include "legacy/word_paragraphs.h"
#include "legacy/word_piece_table.h"
#include "platform/heading_candidate.h"
#include "platform/heading_text.h"

namespace quorvane {
namespace {

// The most paragraphs with text looked at for one styled as the title.
constexpr int kMaxHeadingParagraphs = 200;

}  // namespace

// The first paragraph with text styled as the built-in "Title", else the first paragraph with text:
// the line Word itself once took as a document's title. Paragraphs that CountsAsHeading refuses are
// passed over.
std::string ReadWordHeading(TRootStorage& storage) {
  const std::unique_ptr<TStorageStream> wordDocument = storage.OpenStream(u"WordDocument");
  if (!wordDocument) return {};
  const std::optional<TWordFib> fib = ReadWordFib(*wordDocument);
  if (!fib || fib->encrypted) return {};
  const std::unique_ptr<TStorageStream> table = storage.OpenStream(fib->tableIs1Table ? u"1Table" : u"0Table");
  if (!table) return {};
  std::optional<TPieceTable> pieces = TPieceTable::Open(*table, fib->clx);
  if (!pieces) return {};

  TDeletedText deleted(*wordDocument, *table, *fib);
  TWordParagraphs paragraphs(*wordDocument, *pieces, deleted, fib->ccpText);
  TParagraphStyles styles(*wordDocument, *table, *fib);
  std::string first;
  for (int withText = 0; withText < kMaxHeadingParagraphs;) {
    const std::optional<TWordParagraph> paragraph = paragraphs.Next();
    if (!paragraph) break;
    std::string heading = HeadingText(paragraph->text);
    if (heading.empty()) continue;
    ++withText;
    if (!CountsAsHeading(heading)) continue;  // a section label or garbled text: the next one
    if (paragraph->markFc && styles.StyleIdentifierAt(*paragraph->markFc) == kStiTitle) return heading;
    if (first.empty()) first = std::move(heading);
  }
  return first;
}

}  // namespace quorvane
