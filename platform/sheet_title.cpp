#include "platform/sheet_title.h"

#include <locale.h>

#include <cwctype>
#include <vector>

#include "platform/heading_text.h"
#include "platform/json_text.h"
#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

// Unicode's classes, whatever the process's locale: glibc's C.UTF-8 knows every script.
locale_t UnicodeClasses() {
  static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return classes;
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string codes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8, at);
    if (length == 0) {
      codes.push_back(kReplacementCharacter);
      ++at;
      continue;
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(utf8[at + i]); };
    char32_t code = length == 1 ? byte(0) : byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3Fu);
    codes.push_back(code);
    at += length;
  }
  return codes;
}

char32_t Lower(char32_t code) {
  const locale_t classes = UnicodeClasses();
  const auto wide = static_cast<wint_t>(code);
  return static_cast<char32_t>(classes ? towlower_l(wide, classes) : std::towlower(wide));
}

// The default names in lower case: what Excel, LibreOffice and their translations call a new sheet.
constexpr std::u32string_view kDefaultNames[] = {
    U"sheet",  U"tabelle", U"feuil", U"hoja",  U"foglio",   U"planilha", U"blad",  U"ark",
    U"arkusz", U"list",    U"munka", U"sayfa", U"taulukko", U"лист",     U"φύλλο", U"worksheet",
};

bool IsDigits(std::u32string_view text) {
  for (const char32_t code : text) {
    if (code < U'0' || code > U'9') return false;
  }
  return true;
}

}  // namespace

void TTitleRowFinder::Take(TSheetCell cell) {
  if (cell.kind == TCellKind::Empty || cell.row == 0 || cell.row > kMaxTitleRow) return;
  if (titleRow_ != 0 && cell.row > titleRow_) return;
  if (cell.row != titleRow_) {  // an earlier row than the one held (or the first): it is the title row
    titleRow_ = cell.row;
    cellsCounted_ = 0;
  }
  if (cell.column == 0 || cell.column > kMaxTitleColumn) return;
  if (++cellsCounted_ == 1) first_ = std::move(cell);
}

const TSheetCell* TTitleRowFinder::TitleCell() const {
  if (cellsCounted_ != 1) return nullptr;
  return first_.kind == TCellKind::Text || first_.kind == TCellKind::SharedText ? &first_ : nullptr;
}

bool IsDefaultSheetName(std::string_view name) {
  std::u32string lower = CodePoints(HeadingText(name));
  for (char32_t& code : lower) code = Lower(code);
  const std::u32string_view text = lower;
  for (const std::u32string_view prefix : kDefaultNames) {
    if (!text.starts_with(prefix)) continue;
    std::u32string_view rest = text.substr(prefix.size());
    if (rest.starts_with(U' ') && rest.size() > 1) rest.remove_prefix(1);
    if (IsDigits(rest)) return true;
  }
  return false;
}

std::size_t LetterCount(std::string_view utf8) {
  const locale_t classes = UnicodeClasses();
  std::size_t letters = 0;
  for (const char32_t code : CodePoints(utf8)) {
    const auto wide = static_cast<wint_t>(code);
    if (classes ? iswalpha_l(wide, classes) : std::iswalpha(wide)) ++letters;
  }
  return letters;
}

std::string SheetHeading(const std::string* titleText, std::string_view sheetName) {
  if (titleText != nullptr) {
    std::string title = HeadingText(*titleText);
    if (LetterCount(title) >= kMinTitleLetters) return title;
  }
  return IsDefaultSheetName(sheetName) ? std::string() : HeadingText(sheetName);
}

}  // namespace quorvane
