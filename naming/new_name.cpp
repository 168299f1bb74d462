#include "naming/new_name.h"

#include <algorithm>
#include <optional>

#include "naming/name_sources.h"
#include "naming/utf8_characters.h"
#include "naming/value_cleaning.h"
#include "platform/file_paths.h"
#include "platform/text_bound.h"

namespace quorvane {
namespace {

constexpr const char* kFallbackName = "A New Filename";

// A text as it may stand in a name: without invisible and private-use characters, and with the characters that no
// file name of the documents' world may hold replaced, in this order, by '_'.
std::string Sanitized(const std::string& text) {
  // Private use too, for the texts joined: bytes at the end of one and the start of the next may
  // make such a character.
  std::string name =
      WithoutCharacters(text, [](char32_t code) { return IsInvisibleCharacter(code) || IsPrivateUseCharacter(code); });
  for (const char forbidden : {'\\', '/', ':', '*', '"', '?', '<', '>', '|'}) {
    std::replace(name.begin(), name.end(), forbidden, '_');
  }
  return name;
}

// A gathered name in two parts: the body (prefix and values) may be shortened, the tail (the
// delimiter and the suffix) is kept whole.
struct TNameParts {
  std::string body;
  std::string tail;
};

// The text without the spaces and delimiters it ends with. A cut may leave part of a delimiter such
// as " - ": its ASCII characters go one by one.
std::string WithoutTrailingDelimiters(std::string text, const std::string& delimiter) {
  const auto inDelimiter = [&](char c) {
    return static_cast<unsigned char>(c) < 0x80 && delimiter.find(c) != std::string::npos;
  };
  for (;;) {
    if (!delimiter.empty() && text.ends_with(delimiter)) {
      text.resize(text.size() - delimiter.size());
    } else if (!text.empty() && (text.back() == ' ' || inDelimiter(text.back()))) {
      text.pop_back();
    } else {
      return text;
    }
  }
}

// Whether the text's word ends before byte `at`: there it ends, or a space or a delimiter starts.
bool EndsWordAt(std::string_view text, std::size_t at, const std::string& delimiter) {
  return at == text.size() || text[at] == ' ' || (!delimiter.empty() && text.substr(at).starts_with(delimiter));
}

// The text cut after its last whole word that ends within `maxCharacters` code points (or, when
// its first word is longer, after that many), without the spaces and delimiters it then ends with.
std::string ShortenedToWords(const std::string& text, std::size_t maxCharacters, const std::string& delimiter) {
  std::size_t at = 0;
  std::size_t characters = 0;
  std::size_t lastWordEnd = 0;
  while (at < text.size() && characters < maxCharacters) {
    at += CharacterAt(text, at).length;
    ++characters;
    if (EndsWordAt(text, at, delimiter)) lastWordEnd = at;
  }
  if (at >= text.size()) return text;
  return WithoutTrailingDelimiters(text.substr(0, lastWordEnd > 0 ? lastWordEnd : at), delimiter);
}

TNameParts GatherParts(const TNamingSettings& settings, const TSummaryInformation& info) {
  const std::string& delimiter = settings.Delimiter;
  std::string values;
  for (const TNamePart& part : NameSources(settings, info)) {
    if (!part.value.empty()) values += (values.empty() ? "" : delimiter) + part.value;
  }
  if (settings.MaxLength > 0) values = ShortenedToWords(values, settings.MaxLength, delimiter);
  std::string gathered;
  if (!settings.Prefix.empty()) gathered = settings.Prefix + delimiter;
  if (!values.empty()) gathered += values + delimiter;
  TNameParts parts;
  // What was gathered ends with one delimiter: the one before the suffix, or one too many.
  parts.body = gathered.substr(0, gathered.size() >= delimiter.size() ? gathered.size() - delimiter.size() : 0);
  if (!settings.Suffix.empty()) parts.tail = (gathered.empty() ? "" : delimiter) + settings.Suffix;
  parts.body = Sanitized(parts.body);
  parts.tail = Sanitized(parts.tail);
  // No hidden files: a name never starts with a dot.
  const auto undotted = [](std::string& text) { text.erase(0, text.find_first_not_of('.')); };
  undotted(parts.body);
  if (parts.body.empty()) undotted(parts.tail);
  if (parts.body.empty() && parts.tail.empty()) parts.body = kFallbackName;
  return parts;
}

// The name within `limit` bytes: the body is cut before the first character that does not fit and
// loses the spaces and delimiters it then ends with; nothing when no body is left.
std::optional<std::string> Fitted(const TNameParts& parts, std::size_t limit, const std::string& delimiter) {
  if (parts.body.size() + parts.tail.size() <= limit) return parts.body + parts.tail;
  if (parts.tail.size() >= limit) return std::nullopt;
  const std::string body = WithoutTrailingDelimiters(
      parts.body.substr(0, FittingLength(parts.body, limit - parts.tail.size())), Sanitized(delimiter));
  if (body.empty()) return std::nullopt;
  return body + parts.tail;
}

}  // namespace

ENameTooLong::ENameTooLong(const std::string& path) : std::runtime_error(path + "\n" + kReason), path_(path) {}

std::string GatherName(const TNamingSettings& settings, const TSummaryInformation& info) {
  const TNameParts parts = GatherParts(settings, info);
  return parts.body + parts.tail;
}

bool AnyFieldContributes(const TNamingSettings& settings, const TSummaryInformation& info) {
  const TNameSources sources = NameSources(settings, info);
  return std::any_of(sources.begin(), sources.end(),
                     [](const TNamePart& part) { return part.value.find_first_not_of('.') != std::string::npos; });
}

std::string BuildNewName(const std::string& source, const TNamingSettings& settings, const TSummaryInformation& info,
                         TNameNumbering& numbering) {
  const TNameParts parts = GatherParts(settings, info);
  const std::string extension = ExtractFileExt(source);
  // The name that leaves room for the extension and `numberBytes` more.
  const auto fitted = [&](std::size_t numberBytes) {
    const std::size_t fixed = extension.size() + numberBytes;
    const auto name =
        fixed < kMaxFileNameBytes ? Fitted(parts, kMaxFileNameBytes - fixed, settings.Delimiter) : std::nullopt;
    if (!name) throw ENameTooLong(source);
    return *name;
  };
  const std::string& delimiter = settings.Delimiter;
  if (!settings.AutoIncrement) return fitted(0);
  std::uint64_t firstNumber = 1;
  if (settings.NumberWhenTaken) {
    const std::string name = fitted(0);
    if (numbering.IsFree(ExtractFilePath(source) + name + extension)) return name;
    firstNumber = 2;
  }
  // The number depends on the name and the room for the name on the number's digits: make room for
  // as many digits as the last number had until the number found fits.
  for (std::size_t digits = 1;;) {
    const std::string name = fitted(delimiter.size() + digits);
    const std::string number =
        std::to_string(numbering.FirstFreeNumber(ExtractFilePath(source) + name + delimiter, extension, firstNumber));
    if (name.size() + delimiter.size() + number.size() + extension.size() <= kMaxFileNameBytes) {
      return name + delimiter + number;
    }
    digits = number.size();
  }
}

}  // namespace quorvane
