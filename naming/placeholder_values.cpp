#include "naming/placeholder_values.h"

#include <algorithm>
#include <iterator>

#include "naming/utf8_characters.h"

namespace quorvane {
namespace {

// Producers that write "Microsoft Word - report.doc" as the title of the PDF they print.
constexpr std::string_view kProducerPrefixes[] = {"microsoft word", "microsoft powerpoint", "microsoft excel"};
// "microsoft powerpoint" and " – ", the longest producer and separator.
constexpr std::size_t kLongestProducerPrefix = 25;
constexpr std::string_view kProducerSeparators[] = {" - ", " \xE2\x80\x93 "};  // hyphen, en dash

// The extensions of document and image files, whose names producers write as titles.
constexpr std::string_view kFileExtensions[] = {
    "doc",  "docx", "docm", "dot", "dotx", "rtf",   "odt",  "ott",     "odp", "ods",  "pdf", "ps",   "eps", "dvi",
    "tex",  "indd", "indb", "qxd", "qxp",  "pages", "key",  "numbers", "ppt", "pptx", "pps", "ppsx", "xls", "xlsx",
    "xlsm", "csv",  "wpd",  "wps", "txt",  "htm",   "html", "xml",     "png", "jpg",  "tif", "tiff", "jpeg"};

// Default titles of the office suites in English, German, French, Spanish, Italian, Portuguese and
// Dutch, compared without regard to case.
constexpr std::string_view kPlaceholders[] = {
    "untitled", "untitled document", "untitled presentation", "untitled spreadsheet", "untitled drawing", "document",
    "new document", "word document", "microsoft word document", "presentation", "powerpoint presentation",
    "microsoft powerpoint presentation", "no slide title", "presentation title", "click to edit master title style",
    "click to add title", "click to edit master subtitle style", "title", "subtitle", "heading", "text",
    // German
    "ohne titel", "unbenannt", "dokument", "neues dokument", "pr\xc3\xa4sentation", "powerpoint-pr\xc3\xa4sentation",
    "titel", "titelmasterformat durch klicken bearbeiten", "titel hinzuf\xc3\xbcgen",
    // French
    "sans titre", "nouveau document", "pr\xc3\xa9sentation", "pr\xc3\xa9sentation powerpoint", "titre",
    "cliquez pour modifier le style du titre", "cliquez pour ajouter un titre",
    // Spanish
    "sin t\xc3\xadtulo", "documento", "nuevo documento", "presentaci\xc3\xb3n", "presentaci\xc3\xb3n de powerpoint",
    "t\xc3\xadtulo", "haga clic para modificar el estilo de t\xc3\xadtulo del patr\xc3\xb3n",
    // Italian
    "senza titolo", "nuovo documento", "presentazione", "presentazione di powerpoint", "titolo",
    "fare clic per modificare lo stile del titolo",
    // Portuguese
    "sem t\xc3\xadtulo", "novo documento", "apresenta\xc3\xa7\xc3\xa3o", "apresenta\xc3\xa7\xc3\xa3o do powerpoint",
    "clique para editar o t\xc3\xadtulo mestre", "clique para editar o estilo do t\xc3\xadtulo mestre",
    // Dutch
    "naamloos", "nieuw document", "presentatie", "powerpoint-presentatie", "klik om de stijl te bewerken"};

// Default names followed by a number: "Document1", "Slide 12", "Book1", "Heading 2".
struct TNumberedPlaceholder {
  std::string_view word;
  bool spaceAllowed;  // "Slide 1" and "Slide1"; without it only "Book1"
};
constexpr TNumberedPlaceholder kNumberedPlaceholders[] = {{"document", true},
                                                          {"dokument", true},
                                                          {"documento", true},
                                                          {"presentation", true},
                                                          {"pr\xc3\xa4sentation", true},
                                                          {"pr\xc3\xa9sentation", true},
                                                          {"presentaci\xc3\xb3n", true},
                                                          {"presentazione", true},
                                                          {"apresenta\xc3\xa7\xc3\xa3o", true},
                                                          {"presentatie", true},
                                                          {"slide", true},
                                                          {"folie", true},
                                                          {"diapositive", true},
                                                          {"diapositiva", true},
                                                          {"dia", true},
                                                          {"heading", true},
                                                          {"\xc3\xbc"
                                                           "berschrift",
                                                           true},
                                                          {"titre", true},
                                                          {"t\xc3\xadtulo", true},
                                                          {"titolo", true},
                                                          {"kop", true},
                                                          {"book", false},
                                                          {"mappe", false},
                                                          {"classeur", false},
                                                          {"libro", false},
                                                          {"cartel", false},
                                                          {"pasta", false},
                                                          {"map", false},
                                                          {"sheet", false},
                                                          {"tabelle", false},
                                                          {"feuil", false},
                                                          {"hoja", false},
                                                          {"foglio", false},
                                                          {"planilha", false},
                                                          {"blad", false}};

// Lower case for ASCII and for the Latin-1 letters (the accented capitals of the languages above).
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    unsigned char& c = reinterpret_cast<unsigned char&>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<unsigned char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      unsigned char& next = reinterpret_cast<unsigned char&>(folded[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) next = static_cast<unsigned char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A code point that may be a letter or digit: every one but punctuation, symbols and spaces of the
// blocks names meet, and private use.
bool MayBeLetterOrDigit(char32_t code) {
  if (code < 0x80) return IsAsciiLetter(static_cast<char>(code)) || IsAsciiDigit(static_cast<char>(code));
  if (code < 0xC0 || code == 0xD7 || code == 0xF7 || code == kNoCharacter) return false;
  if ((code >= 0x2000 && code <= 0x2BFF) || (code >= 0x3000 && code <= 0x303F)) return false;
  if ((code >= 0xFE10 && code <= 0xFE6F) || (code >= 0xFF01 && code <= 0xFF0F) || (code >= 0xFF1A && code <= 0xFF20))
    return false;
  return !IsPrivateUseCharacter(code);
}

bool HasLetterOrDigit(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const TCharacter c = CharacterAt(text, at);
    if (MayBeLetterOrDigit(c.code)) return true;
    at += c.length;
  }
  return false;
}

// The value without the producers' prefixes it starts with (a document printed twice has two).
std::string WithoutProducerPrefix(const std::string& value) {
  std::string_view rest = value;
  for (bool found = true; found;) {
    found = false;
    // Only the start of the rest can hold a prefix, so only that is folded.
    const std::string folded = Folded(rest.substr(0, kLongestProducerPrefix));
    for (const std::string_view producer : kProducerPrefixes) {
      for (const std::string_view separator : kProducerSeparators) {
        if (found || !folded.starts_with(producer) ||
            !std::string_view(folded).substr(producer.size()).starts_with(separator))
          continue;
        rest.remove_prefix(producer.size() + separator.size());
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
        found = true;
      }
    }
  }
  return Trimmed(rest);
}

bool IsUrl(std::string_view folded) {
  if (folded.starts_with("www.") || folded.starts_with("mailto:")) return true;
  const std::size_t scheme = folded.find("://");
  return scheme != std::string_view::npos && scheme > 0 &&
         std::all_of(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(scheme),
                     [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '.' || c == '-'; });
}

bool IsEmailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  return text.find(' ') == std::string_view::npos && at != std::string_view::npos && at > 0 &&
         text.find('.', at) != std::string_view::npos && text.find('.', at) + 1 < text.size();
}

// "doi:10.1145/..." or "10.1145/...": a DOI's prefix is "10." and at least four digits.
bool IsDoi(std::string_view folded) {
  if (folded.starts_with("doi:")) return true;
  if (!folded.starts_with("10.")) return false;
  std::size_t digits = 0;
  while (3 + digits < folded.size() && IsAsciiDigit(folded[3 + digits])) ++digits;
  return digits >= 4 && 3 + digits < folded.size() && folded[3 + digits] == '/';
}

bool IsPath(std::string_view folded) {
  if (folded.starts_with('/') || folded.starts_with('\\') || folded.starts_with("~/") || folded.starts_with("file:"))
    return true;
  return folded.size() >= 3 && IsAsciiLetter(folded[0]) && folded[1] == ':' && (folded[2] == '\\' || folded[2] == '/');
}

// The longest extension of the table, so a longer tail after a dot is none of them.
constexpr std::size_t kLongestExtension = 7;

// The length of `text` without the extension of a document or image file it ends with; nullopt
// when it ends with none.
std::optional<std::size_t> LengthWithoutFileExtension(std::string_view text) {
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || text.size() - dot - 1 > kLongestExtension) return std::nullopt;
  const std::string extension = Folded(text.substr(dot + 1));
  if (std::find(std::begin(kFileExtensions), std::end(kFileExtensions), extension) == std::end(kFileExtensions))
    return std::nullopt;
  return dot;
}

// A file name as a title: every extension goes ("report.docx.pdf" was printed from
// "report.docx"), and underscores are read as spaces. nullopt when it ends with no extension.
std::optional<std::string> FileNameAsTitle(std::string_view value) {
  bool found = false;
  // Underscores are spaces, so they go from the end with the spaces before each extension.
  while (const auto length = LengthWithoutFileExtension(value)) {
    found = true;
    const std::size_t kept = *length == 0 ? std::string_view::npos : value.find_last_not_of(" _", *length - 1);
    value = value.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
  }
  if (!found) return std::nullopt;
  std::string spaced(value);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  return Trimmed(spaced);
}

bool IsNumberedPlaceholder(std::string_view folded) {
  for (const TNumberedPlaceholder& entry : kNumberedPlaceholders) {
    if (!folded.starts_with(entry.word)) continue;
    std::string_view number = folded.substr(entry.word.size());
    if (entry.spaceAllowed && number.starts_with(' ')) number.remove_prefix(1);
    if (!number.empty() && std::all_of(number.begin(), number.end(), IsAsciiDigit)) return true;
  }
  return false;
}

bool IsPlaceholder(std::string_view value) {
  if (value.size() >= 2 && value.front() == '[' && value.back() == ']') return true;
  const std::string folded = Folded(value);
  return std::find(std::begin(kPlaceholders), std::end(kPlaceholders), folded) != std::end(kPlaceholders) ||
         IsNumberedPlaceholder(folded);
}

}  // namespace

std::string_view PassReasonName(TPassReason reason) {
  switch (reason) {
    case TPassReason::Placeholder:
      return "placeholder";
    case TPassReason::FileName:
      return "file name";
    case TPassReason::Empty:
      return "empty";
  }
  return "";
}

bool IsScreenedField(std::string_view label) { return label == "Title" || label == "Subject" || label == "Heading"; }

TScreenedValue ScreenValue(std::string value) {
  value = WithoutProducerPrefix(Trimmed(value));
  if (value.empty()) return {"", TPassReason::Empty};
  if (auto title = FileNameAsTitle(value)) {
    if (title->find(' ') == std::string::npos) return {"", TPassReason::FileName};
    // Underscores read as spaces may spell a producer's prefix ("Microsoft_Word_-_report.doc").
    value = WithoutProducerPrefix(*title);
    if (value.empty()) return {"", TPassReason::Empty};
  }
  const std::string folded = Folded(value);
  if (IsPath(folded)) return {"", TPassReason::FileName};
  if (IsUrl(folded) || IsEmailAddress(folded) || IsDoi(folded)) return {"", TPassReason::Placeholder};
  if (IsPlaceholder(value) || !HasLetterOrDigit(value)) return {"", TPassReason::Placeholder};
  return {std::move(value), std::nullopt};
}

}  // namespace quorvane
