#include "pdf/page_words.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pdf/page_one_plan.h"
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

std::unique_ptr<poppler::document> Load(const TPdfSource& source) {
  if (!source.InMemory()) return std::unique_ptr<poppler::document>(poppler::document::load_from_file(source.fileName));
  if (source.size > static_cast<std::size_t>(INT_MAX)) return nullptr;
  return std::unique_ptr<poppler::document>(
      poppler::document::load_from_raw_data(source.bytes, static_cast<int>(source.size)));
}

std::optional<TPageWords> ReadWords(const TPdfSource& source) {
  const std::unique_ptr<poppler::document> document = Load(source);
  if (!document || document->is_locked() || document->pages() < 1) return std::nullopt;
  const std::unique_ptr<poppler::page> page(document->create_page(0));
  if (!page) return std::nullopt;

  TPageWords words;
  const poppler::rectf crop = page->page_rect(poppler::crop_box);
  const bool turned = page->orientation() == poppler::page::landscape || page->orientation() == poppler::page::seascape;
  words.width = turned ? crop.height() : crop.width();
  words.height = turned ? crop.width() : crop.height();
  for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
    words.words.push_back(Word(box));
  }
  return words;
}

// A PDF of one blank page, with its cross-reference table.
std::string BlankPagePdf() {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (const char* object : {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 4\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  return pdf + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

// poppler reports every oddity of a damaged file through this function; by default it prints them.
void IgnorePopplerMessage(const std::string&, void*) {}

// Once per process, before any page is read: poppler is told to keep quiet, and lays out one blank
// page. It makes some process-wide state the first time it lays out a page (the sRGB colour
// profile that every graphics state shares), without a lock: two threads reading their first PDFs
// at once would both make it, and one would free what the other still uses.
void PreparePoppler() {
  static std::once_flag once;
  std::call_once(once, [] {
    poppler::set_debug_error_function(IgnorePopplerMessage, nullptr);
    const std::string blank = BlankPagePdf();
    try {
      ReadWords(TPdfSource::Memory(blank.data(), blank.size()));
    } catch (const std::exception&) {
      // a poppler that cannot read it has nothing to make ahead either
    }
  });
}

}  // namespace

// poppler's text boxes with their fonts look non-embedded fonts up through fontconfig, which keeps
// its configuration, read once, until the process ends: in the sanitizer builds LeakSanitizer is
// told, for every program that reads PDF headings, that it is no leak, and not to list the
// suppressions it used on standard error, where the programs print only what they mean to. Inert in
// other builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

std::optional<TPageWords> ReadPageOneWords(const TPdfSource& source) {
  PreparePoppler();
  try {
    const TPageOnePlan plan = PlanPageOne(source);
    switch (plan.read) {
      case TPageOneRead::AsItIs:
        return ReadWords(source);
      case TPageOneRead::Copy:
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
