/*
 * Turns a journal's first line, its move lines, its closing line and the undo state into one-line
 * JSON objects and back. Writers append the members in a fixed order and end with a newline.
 * Readers bound the length, let ReadMembers run a TLineParser over the line into a TMembers, in
 * whatever order the members come, and then judge which members this kind of line needs. A move
 * line goes through FirstVersionEntry or CurrentEntry by the version the caller passes, after
 * which both forms meet the same folder and name checks. No state is kept between calls.
 */
#include "journal/journal_line.h"

#include <algorithm>
#include <limits>

#include "platform/file_paths.h"
#include "platform/json_text.h"
#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

// A reader over one line that never looks past its end.
class TLineParser {
 public:
  // Only a view is held, so the line's bytes must outlive the parser.
  explicit TLineParser(std::string_view line) : line_(line) {}

  bool AtEnd() const { return at_ == line_.size(); }
  void SkipSpace() {
    while (!AtEnd() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
  }
  // On a mismatch only blanks have been passed, so a caller can try another character at the same
  // place.
  bool Take(char c) {
    SkipSpace();
    if (AtEnd() || line_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    SkipSpace();
    // at_ never passes the end, so substr cannot throw; a remainder shorter than the word just
    // compares unequal. What follows the word is not looked at: "truex" yields true, and the
    // caller then fails on the x.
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
      // JSON wants control characters escaped. An escape may still yield a zero byte, which is why
      // FolderDamage and NameDamage look for one.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c == '\\') {
        if (!Escape(out)) return std::nullopt;
        // Escape has already moved at_ past the whole escape.
        continue;
      }
      const std::size_t length = Utf8SequenceLength(line_, at_);
      // A length of 0 is taken as malformed UTF-8 and fails the string. Otherwise the whole
      // character is copied at once, so its later bytes are not examined on their own.
      if (length == 0) return std::nullopt;
      out.append(line_.substr(at_, length));
      at_ += length;
    }
    // The line ended before the closing quote.
    return std::nullopt;
  }

  // A whole number of JSON without sign, fraction or exponent that fits 64 bits.
  std::optional<std::uint64_t> Number() {
    SkipSpace();
    const std::size_t start = at_;
    std::uint64_t value = 0;
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    while (!AtEnd() && line_[at_] >= '0' && line_[at_] <= '9') {
      const auto digit = static_cast<std::uint64_t>(line_[at_] - '0');
      // Tests before multiplying, so value cannot wrap. The largest number ends in ...1615: with
      // ...161 read so far, a 5 still fits, while a 6 lowers the limit to ...160 and is refused.
      if (value > (kMost - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
      ++at_;
    }
    const std::size_t digits = at_ - start;
    // "0" passes, "07" and "-1" do not. Of "1.5" only the 1 is taken here, and the caller then
    // fails on the point.
    if (digits == 0 || (digits > 1 && line_[start] == '0')) return std::nullopt;
    return value;
  }

  std::optional<bool> Boolean() {
    if (TakeWord("true")) return true;
    if (TakeWord("false")) return false;
    return std::nullopt;
  }

 private:
  std::optional<std::uint32_t> Hex4() {
    // at_ is at most the size, so the subtraction cannot wrap.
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
    // These units stand for one raw byte from 0x80 to 0xFF, so the decoded text need not be UTF-8.
    // They are tested first, so this reading wins wherever the range overlaps the surrogates
    // below.
    if (*unit >= kEscapedByteBase + 0x80 && *unit <= kEscapedByteBase + 0xFF) {
      out += static_cast<char>(*unit - kEscapedByteBase);
      return true;
    }
    if (*unit >= kLowSurrogateFirst && *unit <= kLowSurrogateLast) return false;
    // Outside the surrogate block a unit is a code point by itself.
    if (*unit < kHighSurrogateFirst || *unit > kLowSurrogateLast) {
      AppendUtf8(out, *unit);
      return true;
    }
    // A high surrogate must be followed by the escape of a low one.
    if (!TakeWord("\\u")) return false;
    const auto low = Hex4();
    if (!low || *low < kLowSurrogateFirst || *low > kLowSurrogateLast) return false;
    // Each half carries ten bits: D83D gives 0x3D, shifted to 0xF400, DE00 adds 0x200, and with
    // 0x10000 the result is U+1F600.
    AppendUtf8(out, 0x10000 + ((*unit - kHighSurrogateFirst) << 10) + (*low - kLowSurrogateFirst));
    return true;
  }

  std::string_view line_;
  std::size_t at_ = 0;
};

// Every member a journal line may have; which ones it must have depends on the line.
struct TMembers {
  // Being optional keeps an absent member apart from one that is 0, false or empty, and lets
  // ReadMembers notice a repeated one.
  std::optional<std::string> format, folder, from, to;
  std::optional<std::uint64_t> version, part, device, inode, born, moves, parts, back, entries;
  std::optional<bool> moved, end;

  // How many members the line has.
  int Count() const {
    // The readers of the first line, the closing line and the undo state compare this count to
    // refuse surplus members. A member added to the struct must be listed here too, or it would
    // slip past them.
    int count = 0;
    for (const bool present :
         {format.has_value(), folder.has_value(), from.has_value(), to.has_value(), version.has_value(),
          part.has_value(), device.has_value(), inode.has_value(), born.has_value(), moves.has_value(),
          parts.has_value(), back.has_value(), entries.has_value(), moved.has_value(), end.has_value()})
      count += present ? 1 : 0;
    return count;
  }
};

constexpr const char* kMalformed = "not a well-formed JSON object";

// Reads the object's members; false with `damage` when it is not one object of known members.
bool ReadMembers(std::string_view line, TMembers& members, std::string& damage) {
  TLineParser parser(line);
  bool wellFormed = parser.Take('{');
  bool first = true;
  // The closing brace is tried before the comma, so "{}" is well formed. After a comma a key must
  // follow, so "{...,}" is not.
  while (wellFormed && !parser.Take('}')) {
    if (!first && !parser.Take(',')) {
      wellFormed = false;
      break;
    }
    first = false;
    const auto key = parser.String();
    if (!key || !parser.Take(':')) {
      wellFormed = false;
      break;
    }
    const auto text = [&](std::optional<std::string>& member) {
      // A member that is already set stops the test before anything is parsed, so a repeat is
      // refused rather than overwriting the first value.
      return !member && (member = parser.String()).has_value();
    };
    const auto number = [&](std::optional<std::uint64_t>& member) {
      return !member && (member = parser.Number()).has_value();
    };
    const auto boolean = [&](std::optional<bool>& member) {
      return !member && (member = parser.Boolean()).has_value();
    };
    bool read = false;
    if (*key == "format") {
      read = text(members.format);
    } else if (*key == "folder") {
      read = text(members.folder);
    } else if (*key == "from") {
      read = text(members.from);
    } else if (*key == "to") {
      read = text(members.to);
    } else if (*key == "version") {
      read = number(members.version);
    } else if (*key == "part") {
      read = number(members.part);
    } else if (*key == "moves") {
      read = number(members.moves);
    } else if (*key == "parts") {
      read = number(members.parts);
    } else if (*key == "back") {
      read = number(members.back);
    } else if (*key == "entries") {
      read = number(members.entries);
    } else if (*key == "end") {
      read = boolean(members.end);
    } else if (*key == "device") {
      read = number(members.device);
    } else if (*key == "inode") {
      read = number(members.inode);
    } else if (*key == "born") {
      read = number(members.born);
    } else if (*key == "moved") {
      read = boolean(members.moved);
    } else {
      // Unknown members are refused, not skipped: a line that says more than this reader
      // understands is not acted on.
      damage = "unknown member \"" + *key + "\"";
      return false;
    }
    if (!read) {
      damage = "a repeated or malformed member \"" + *key + "\"";
      return false;
    }
  }
  // Only spaces and tabs may follow the object. The newline the writers add counts as damage here,
  // so callers must pass the line without it.
  parser.SkipSpace();
  if (!wellFormed || !parser.AtEnd()) {
    damage = kMalformed;
    return false;
  }
  return true;
}

bool IsDotComponent(std::string_view name) { return name == "." || name == ".."; }

// What is wrong with a folder of an entry; "" when nothing.
std::string FolderDamage(std::string_view folder) {
  if (folder.find('\0') != std::string_view::npos) return "\"folder\" holds a zero byte";
  const std::size_t root = RootLength(folder);
  if (root == 0) return "\"folder\" is not an absolute path";
  // Walks the components after the root: "/a/../b" gives "a", then "..", and is refused. Start may
  // equal the size, as after a trailing separator; the component is then empty and passes.
  for (std::size_t start = root; start <= folder.size();) {
    std::size_t end = start;
    while (end < folder.size() && !IsPathSeparator(folder[end])) ++end;
    if (IsDotComponent(folder.substr(start, end - start))) return "\"folder\" holds a . or .. component";
    start = end + 1;
  }
  return "";
}

// What is wrong with a name of an entry; "" when nothing.
std::string NameDamage(std::string_view name, const char* member) {
  const std::string quoted = std::string("\"") + member + "\"";
  if (name.find('\0') != std::string_view::npos) return quoted + " holds a zero byte";
  // A separator or a dot name would make the move reach outside the entry's folder.
  if (name.empty() || IsDotComponent(name) || std::any_of(name.begin(), name.end(), IsPathSeparator))
    return quoted + " is not a name of the folder";
  return "";
}

// The folder as entries keep it: without a trailing separator, except the root.
std::string FolderWithoutSeparator(std::string folder) {
  // Keeping at least one character preserves the root and also means back() is never called on an
  // empty string. "/a//" becomes "/a".
  while (folder.size() > std::max<std::size_t>(RootLength(folder), 1) && IsPathSeparator(folder.back()))
    folder.pop_back();
  return folder;
}

// The members of a line of the first version: two absolute paths of one folder.
bool FirstVersionEntry(TMembers& members, TJournalEntry& entry, std::string& damage) {
  if (members.folder || members.device || members.inode || members.born) {
    damage = "a member the first version does not have";
    return false;
  }
  // ParseJournalLine has checked that both members are there; without that these dereferences
  // would be undefined.
  for (const auto& [path, member] : {std::pair{&*members.from, "from"}, std::pair{&*members.to, "to"}}) {
    if (RootLength(*path) == 0) {
      damage = std::string("\"") + member + "\" is not an absolute path";
      return false;
    }
  }
  if (ExtractFilePath(*members.from) != ExtractFilePath(*members.to)) {
    damage = "the two paths are in different folders";
    return false;
  }
  // "/docs/a.doc" and "/docs/b.doc" become folder "/docs" with the names "a.doc" and "b.doc". The
  // identity stays unset, as this version records none.
  entry.folder = FolderWithoutSeparator(ExtractFilePath(*members.from));
  entry.from = ExtractFileName(*members.from);
  entry.to = ExtractFileName(*members.to);
  return true;
}

bool CurrentEntry(TMembers& members, TJournalEntry& entry, std::string& damage) {
  if (!members.folder) {
    damage = "no \"folder\" member";
    return false;
  }
  // Device and inode only mean something together, and a birth time only beside them. A missing
  // birth time alone is fine: it is read as 0, unknown, just as JournalLine leaves out a 0.
  if (members.device.has_value() != members.inode.has_value() || (members.born && !members.device)) {
    damage = "an identity without \"device\" or \"inode\"";
    return false;
  }
  // The texts are moved out, so members must not be read for them afterwards.
  entry.folder = std::move(*members.folder);
  entry.from = std::move(*members.from);
  entry.to = std::move(*members.to);
  if (members.device) entry.identity = TFileIdentity{*members.device, *members.inode, members.born.value_or(0)};
  return true;
}

}  // namespace

std::string JournalHeaderLine(std::size_t part) {
  std::string line = "{\"format\": ";
  AppendJsonString(line, kJournalFormat);
  line += ", \"version\": " + std::to_string(kJournalVersion);
  // The first part goes without a number, and ParseJournalHeader refuses a "part" below 2, so the
  // two must change together.
  if (part > 1) line += ", \"part\": " + std::to_string(part);
  line += "}\n";
  return line;
}

std::optional<TJournalHeader> ParseJournalHeader(std::string_view line) {
  TMembers members;
  std::string damage;
  if (line.size() > kMaxJournalLineBytes || !ReadMembers(line, members, damage)) return std::nullopt;
  // An absent format compares unequal too. The count must be exactly two, or three with a part,
  // and the version must fit an int before the cast. Versions above kJournalVersion are still
  // returned to the caller.
  if (members.format != kJournalFormat || !members.version || members.Count() != (members.part ? 3 : 2) ||
      *members.version > std::numeric_limits<int>::max())
    return std::nullopt;
  TJournalHeader header;
  header.version = static_cast<int>(*members.version);
  // Only a journal that may have parts names them, and its parts count from 1.
  if (members.part) {
    if (header.version < kPartedJournalVersion || *members.part < 2) return std::nullopt;
    header.part = static_cast<std::size_t>(*members.part);
  }
  return header;
}

std::string JournalEndLine(const TJournalEnd& end) {
  // With both counts at twenty digits, the most 64 bits can need, the line takes 76 bytes with its
  // newline, within the 128 of kJournalEndReserve. A longer form has to stay within that reserve.
  return "{\"end\": true, \"moves\": " + std::to_string(end.moves) + ", \"parts\": " + std::to_string(end.parts) +
         "}\n";
}

std::optional<TJournalEnd> ParseJournalEnd(std::string_view line) {
  TMembers members;
  std::string damage;
  if (line.size() > kMaxJournalLineBytes || !ReadMembers(line, members, damage)) return std::nullopt;
  // Comparing the optional with true refuses both a missing "end" and a false one. Zero moves are
  // accepted, zero parts are not.
  if (members.end != true || !members.moves || !members.parts || members.Count() != 3 || *members.parts == 0)
    return std::nullopt;
  return TJournalEnd{*members.moves, *members.parts};
}

std::string UndoStateLine(const TUndoState& state) {
  return "{\"back\": " + std::to_string(state.back) + ", \"entries\": " + std::to_string(state.entries) + "}\n";
}

std::optional<TUndoState> ParseUndoState(std::string_view line) {
  TMembers members;
  std::string damage;
  if (line.size() > kMaxUndoStateBytes || !ReadMembers(line, members, damage)) return std::nullopt;
  // back may equal entries but not exceed it: 5 of 5 is read, 6 of 5 is refused.
  if (!members.back || !members.entries || members.Count() != 2 || *members.back > *members.entries)
    return std::nullopt;
  return TUndoState{*members.back, *members.entries};
}

std::string JournalLine(const TJournalEntry& entry) {
  std::string line = "{\"folder\": ";
  AppendJsonString(line, entry.folder);
  line += ", \"from\": ";
  AppendJsonString(line, entry.from);
  line += ", \"to\": ";
  AppendJsonString(line, entry.to);
  if (entry.identity) {
    line += ", \"device\": " + std::to_string(entry.identity->device);
    line += ", \"inode\": " + std::to_string(entry.identity->inode);
    if (entry.identity->born != 0) line += ", \"born\": " + std::to_string(entry.identity->born);
  }
  // Written only when false, since ParseJournalLine takes a missing "moved" as true.
  if (!entry.moved) line += ", \"moved\": false";
  line += "}\n";
  return line;
}

bool ParseJournalLine(std::string_view line, int version, TJournalEntry& entry, std::string& damage) {
  if (line.size() > kMaxJournalLineBytes) {
    damage = "the line is too long";
    return false;
  }
  TMembers members;
  if (!ReadMembers(line, members, damage)) return false;
  if (members.format || members.version) {
    damage = "a second first line";
    return false;
  }
  // These test presence, not value, so even "end": false is refused in a move line.
  if (members.part || members.end || members.moves || members.parts || members.back || members.entries) {
    damage = "not a line of a move";
    return false;
  }
  if (!members.from || !members.to) {
    damage = std::string("no \"") + (members.from ? "to" : "from") + "\" member";
    return false;
  }
  // Filled aside and handed over only after the last check, so a refused line leaves the caller's
  // entry as it was.
  TJournalEntry read;
  read.moved = members.moved.value_or(true);
  const bool parsed =
      version == kFirstJournalVersion ? FirstVersionEntry(members, read, damage) : CurrentEntry(members, read, damage);
  if (!parsed) return false;
  // The first fault found is the one reported. On success damage ends up empty, whatever it held
  // before.
  damage = FolderDamage(read.folder);
  if (damage.empty()) damage = NameDamage(read.from, "from");
  if (damage.empty()) damage = NameDamage(read.to, "to");
  if (!damage.empty()) return false;
  entry = std::move(read);
  return true;
}

}  // namespace quorvane
