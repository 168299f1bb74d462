#include "naming/new_name.h"

#include <algorithm>
#include <optional>

#include "naming/field_values.h"
#include "platform/file_paths.h"
#include "platform/text_bound.h"

namespace quorvane {
namespace {

constexpr const char* kFallbackName = "A New Filename";

// One character of a UTF-8 text: its code point and its length in bytes. A byte that starts no
// well-formed character stands for itself, with a code point no character has.
struct TCharacter {
  char32_t code;
  std::size_t length;
};
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

TCharacter CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() - at < length) return {kNoCharacter, 1};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {kNoCharacter, 1};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  return {code, length};
}

// C0 and C1 controls (NEL among them), DEL, and the line and paragraph separators: in a value
// each run of them becomes one space, so a title over two lines stays one name.
bool IsControlCharacter(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// Characters that show nothing but change how a name reads: zero-width characters, the byte-order
// mark and the bidirectional controls (an override can make "fdp.exe" read as "exe.pdf").
bool IsInvisibleCharacter(char32_t code) {
  return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) || code == 0x2060 ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

// A value as it may stand in a name: invisible characters go, each run of control characters
// becomes one space, and spaces and control characters (codes 0 to 32) around it go.
std::string CleanValue(const std::string& value) {
  std::string spaced;
  bool afterControl = false;
  for (std::size_t at = 0; at < value.size();) {
    const TCharacter c = CharacterAt(value, at);
    if (IsControlCharacter(c.code)) {
      if (!afterControl) spaced += ' ';
      afterControl = true;
    } else if (!IsInvisibleCharacter(c.code)) {
      spaced.append(value, at, c.length);
      afterControl = false;
    }
    at += c.length;
  }
  const auto keep = [](char c) { return static_cast<unsigned char>(c) > 32; };
  const auto first = std::find_if(spaced.begin(), spaced.end(), keep);
  const auto last = std::find_if(spaced.rbegin(), spaced.rend(), keep).base();
  return first < last ? std::string(first, last) : std::string();
}

// A text as it may stand in a name: without invisible characters, and with the characters that no
// file name of the documents' world may hold replaced, in this order, by '_'.
std::string Sanitized(const std::string& text) {
  std::string name;
  for (std::size_t at = 0; at < text.size();) {
    const TCharacter c = CharacterAt(text, at);
    if (!IsInvisibleCharacter(c.code)) name.append(text, at, c.length);
    at += c.length;
  }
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

TNameParts GatherParts(const TNamingSettings& settings, const TSummaryInformation& info) {
  const std::string& delimiter = settings.Delimiter;
  std::string gathered;
  if (!settings.Prefix.empty()) gathered = settings.Prefix + delimiter;
  for (const std::string& label : settings.Labels) {
    const std::string value = CleanValue(FieldValue(label, info, settings.IsoDates).value_or(""));
    if (!value.empty()) gathered += value + delimiter;
  }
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
  std::string body = parts.body.substr(0, FittingLength(parts.body, limit - parts.tail.size()));
  const std::string delimiterInName = Sanitized(delimiter);
  // A cut may leave part of a delimiter such as " - ": its ASCII characters go one by one.
  const auto inDelimiter = [&](char c) {
    return static_cast<unsigned char>(c) < 0x80 && delimiterInName.find(c) != std::string::npos;
  };
  for (;;) {
    if (!delimiterInName.empty() && body.ends_with(delimiterInName)) {
      body.resize(body.size() - delimiterInName.size());
    } else if (!body.empty() && (body.back() == ' ' || inDelimiter(body.back()))) {
      body.pop_back();
    } else {
      break;
    }
  }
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
  return std::any_of(settings.Labels.begin(), settings.Labels.end(), [&](const std::string& label) {
    return CleanValue(FieldValue(label, info, settings.IsoDates).value_or("")).find_first_not_of('.') !=
           std::string::npos;
  });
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
  // The number depends on the name and the room for the name on the number's digits: make room for
  // as many digits as the last number had until the number found fits.
  for (std::size_t digits = 1;;) {
    const std::string name = fitted(delimiter.size() + digits);
    const std::string number =
        std::to_string(numbering.FirstFreeNumber(ExtractFilePath(source) + name + delimiter, extension));
    if (name.size() + delimiter.size() + number.size() + extension.size() <= kMaxFileNameBytes) {
      return name + delimiter + number;
    }
    digits = number.size();
  }
}

}  // namespace quorvane
