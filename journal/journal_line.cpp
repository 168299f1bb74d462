/*
 * Turns a journal entry into one line of JSON and reads such a line back into the same bytes. On
 * the way out AppendJsonString asks Utf8SequenceLength, at each position, whether text or a stray
 * byte stands there, and escapes the stray byte. On the way in ParseJournalLine drives a
 * TLineParser, whose position only moves forward, and fills the caller's entry only after every
 * check has passed. Writer and parser share the surrogate constants, so a change to the escape on
 * one side needs the same change on the other.
 */
#include "journal/journal_line.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/file_paths.h"

namespace quorvane {
namespace {

constexpr std::uint32_t kEscapedByteBase = 0xDC00;  // \udcXX stands for the byte XX
constexpr std::uint32_t kHighSurrogateFirst = 0xD800;
constexpr std::uint32_t kLowSurrogateFirst = 0xDC00;
constexpr std::uint32_t kLowSurrogateLast = 0xDFFF;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there does not start one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    // `least` is the smallest code point that needs this many bytes. It exposes overlong forms: C0
    // AF decodes to 0x2F, which is below 0x80, so it is not valid UTF-8.
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is no sequence at all; its bytes are then taken
  // one by one.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Surrogates in UTF-8 form count as invalid too: ED A0 80 would decode to D800, so the writer
  // escapes it as three single bytes. This keeps lone surrogates free to stand for bytes.
  const bool surrogate = code >= kHighSurrogateFirst && code <= kLowSurrogateLast;
  if (code < least || code > kLastCodePoint || surrogate) return 0;
  return length;
}

void AppendEscape(std::string& out, std::uint32_t unit) {
  // Room for the six characters of an escape and the closing zero; the units passed in never
  // exceed DCFF, so four digits are enough.
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
  out += escaped;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) {
      AppendEscape(out, kEscapedByteBase + static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    const char c = text[at];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Newlines are escaped here as well, so a path holding one still fills a single line of the
      // journal.
      AppendEscape(out, static_cast<unsigned char>(c));
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  out += '"';
}

// Expects a code point up to 10FFFF that is not a surrogate; it checks neither itself. For example
// E9 becomes the two bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A reader over one line that never looks past its end.
class TLineParser {
 public:
  explicit TLineParser(std::string_view line) : line_(line) {}

  bool AtEnd() const { return at_ == line_.size(); }
  void SkipSpace() {
    while (!AtEnd() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
  }
  bool Take(char c) {
    SkipSpace();
    if (AtEnd() || line_[at_] != c) return false;
    ++at_;
    return true;
  }
  // A word longer than what is left simply fails to match, as substr stops at the end of the line.
  // Nothing but leading space is consumed on a mismatch, so another word can be tried next.
  bool TakeWord(std::string_view word) {
    SkipSpace();
    if (line_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // A JSON string, decoded into bytes; nullopt when it is not well formed.
  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string out;
    while (!AtEnd()) {
      const char c = line_[at_];
      if (c == '"') {
        ++at_;
        return out;
      }
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c == '\\') {
        if (!Escape(out)) return std::nullopt;
        continue;
      }
      const std::size_t length = Utf8SequenceLength(line_, at_);
      // Raw bytes outside UTF-8 are refused rather than kept, since AppendJsonString always
      // escapes them.
      if (length == 0) return std::nullopt;
      out.append(line_.substr(at_, length));
      at_ += length;
    }
    return std::nullopt;
  }

 private:
  std::optional<std::uint32_t> Hex4() {
    // The position never passes the end, so the subtraction cannot wrap around.
    if (line_.size() - at_ < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = line_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return value;
  }

  // After a backslash: appends what the escape stands for.
  bool Escape(std::string& out) {
    // String stops on the backslash without consuming it, so it is stepped over here.
    ++at_;
    if (AtEnd()) return false;
    const char kind = line_[at_++];
    switch (kind) {
      case '"':
      case '\\':
      case '/':
        out += kind;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        return UnicodeEscape(out);
      default:
        return false;
    }
  }

  bool UnicodeEscape(std::string& out) {
    const auto unit = Hex4();
    if (!unit) return false;
    if (*unit >= kEscapedByteBase + 0x80 && *unit <= kEscapedByteBase + 0xFF) {
      out += static_cast<char>(*unit - kEscapedByteBase);
      return true;
    }
    if (*unit >= kLowSurrogateFirst && *unit <= kLowSurrogateLast) return false;
    // Low surrogates are dealt with by now, so a unit that fails this test is a high one.
    if (*unit < kHighSurrogateFirst || *unit > kLowSurrogateLast) {
      AppendUtf8(out, *unit);
      return true;
    }
    // A high surrogate must be followed by the escape of a low one.
    if (!TakeWord("\\u")) return false;
    const auto low = Hex4();
    if (!low || *low < kLowSurrogateFirst || *low > kLowSurrogateLast) return false;
    // Each half carries ten bits: D83D and DE00 give 10000 + (3D << 10) + 200 = 1F600, all in hex.
    AppendUtf8(out, 0x10000 + ((*unit - kHighSurrogateFirst) << 10) + (*low - kLowSurrogateFirst));
    return true;
  }

  std::string_view line_;
  std::size_t at_ = 0;
};

// What is wrong with a path of an entry; "" when nothing.
std::string PathDamage(const std::string& path, const char* member) {
  const std::string name = std::string("\"") + member + "\"";
  if (path.find('\0') != std::string::npos) return name + " holds a zero byte";
  if (path.empty() || path.front() != '/') return name + " is not an absolute path";
  return "";
}

}  // namespace

std::string JournalLine(const TJournalEntry& entry) {
  std::string line = "{\"from\": ";
  AppendJsonString(line, entry.from);
  line += ", \"to\": ";
  AppendJsonString(line, entry.to);
  // Left out for a normal move, which is why the parser starts with `moved` true.
  if (!entry.moved) line += ", \"moved\": false";
  line += "}\n";
  return line;
}

bool ParseJournalLine(std::string_view line, TJournalEntry& entry, std::string& damage) {
  if (line.size() > kMaxJournalLineBytes) {
    damage = "the line is too long";
    return false;
  }
  TLineParser parser(line);
  std::optional<std::string> from, to;
  bool moved = true;
  bool movedSeen = false;
  bool wellFormed = parser.Take('{');
  bool first = true;
  // The closing brace is tried before the comma, and a comma must be followed by a key, so a
  // trailing comma is refused. An empty object passes the loop and fails later for want of "from".
  while (wellFormed && !parser.Take('}')) {
    if (!first && !parser.Take(',')) {
      wellFormed = false;
      break;
    }
    first = false;
    const auto key = parser.String();
    if (!key || !parser.Take(':')) {
      // A path member already read no longer matches and ends up in the last branch, so a repeated
      // key is damage and never overwrites the first value.
      wellFormed = false;
    } else if ((*key == "from" && !from) || (*key == "to" && !to)) {
      (*key == "from" ? from : to) = parser.String();
      wellFormed = (*key == "from" ? from : to).has_value();
    } else if (*key == "moved" && !movedSeen) {
      movedSeen = true;
      // When "false" does not match, the value has to be "true"; anything else makes the line
      // malformed.
      moved = !parser.TakeWord("false");
      wellFormed = !moved || parser.TakeWord("true");
    } else {
      damage = "unknown or repeated member \"" + *key + "\"";
      return false;
    }
  }
  parser.SkipSpace();
  // Only spaces and tabs may follow the object; a second object or stray text spoils the whole
  // line.
  if (!wellFormed || !parser.AtEnd()) {
    damage = "not a well-formed JSON object";
    return false;
  }
  if (!from || !to) {
    damage = std::string("no \"") + (from ? "to" : "from") + "\" member";
    return false;
  }
  damage = PathDamage(*from, "from");
  if (damage.empty()) damage = PathDamage(*to, "to");
  if (damage.empty() && ExtractFilePath(*from) != ExtractFilePath(*to))
    damage = "the two paths are in different folders";
  if (!damage.empty()) return false;
  entry = {std::move(*from), std::move(*to), moved};
  return true;
}

}  // namespace quorvane
