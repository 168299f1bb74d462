/*
 * Checks the text of single journal lines in both directions, without touching a file. Entries
 * become lines through JournalLine and come back through ParseJournalLine, which is told the
 * version because the first one wrote whole paths. Headers, end lines and undo states have writers
 * and parsers of their own. Tables of bad lines hold the reason expected for a refused move, while
 * the other parsers merely return no value. Lines and entries with absolute paths pass through
 * test::Rooted on both sides of a comparison, so the same tables serve on each platform.
 */
#include "journal/journal_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_paths.h"
#include "tests/journal/rooted.h"

namespace quorvane {
namespace {

// Written as the members "device" and "inode", in this order.
constexpr TFileIdentity kIdentity{2049, 1234567};

TEST(JournalLine, AnyBytesComeBackAsTheyWere) {
  const std::string texts[] = {
      "plain.doc",
      "R\xc3\xa9sum\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x84.doc",  // UTF-8 of two, three and four bytes
      "quote\" back\\slash",
      "tab\tline\nbreak\r\x01\x1f\x7f\b\f",
      "latin1 \xe9t\xe9.doc",             // not UTF-8
      "\xed\xb2\x80 surrogate in UTF-8",  // the bytes of U+DC80, which UTF-8 must not hold
      "\xc0\xaf overlong, \xf4\x90\x80\x80 past U+10FFFF, cut \xe2\x82",
      "\xff\xfe\x80",
  };
  for (const std::string& text : texts) {
    if (std::any_of(text.begin(), text.end(), IsPathSeparator)) continue;  // Windows: no name holds one
    for (const bool moved : {true, false}) {
      // The text goes into the folder as well as both names, so the escaping is tried in all three
      // strings.
      const TJournalEntry written{test::Rooted("/d/" + text), text, "new " + text, kIdentity, moved};
      const std::string line = JournalLine(written);
      ASSERT_EQ(line.back(), '\n');
      // A raw control byte, above all a line feed, would break one entry into two lines. The cast
      // matters where char is signed: the byte 0xE9 would otherwise be -23 and count as less than
      // 0x20.
      for (const char c : line.substr(0, line.size() - 1)) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
      TJournalEntry read;
      std::string damage;
      // The parser takes the line without its line feed, which whoever splits the file into lines
      // has removed.
      ASSERT_TRUE(ParseJournalLine(line.substr(0, line.size() - 1), kJournalVersion, read, damage)) << line << damage;
      EXPECT_EQ(read, written) << line;
    }
  }
}

TEST(JournalLine, WritesTheDocumentedForm) {
  EXPECT_EQ(JournalHeaderLine(), "{\"format\": \"quorvane-rename-journal\", \"version\": 3}\n");
  // The part is written from the second on; a header without it, as above, means part 1.
  EXPECT_EQ(JournalHeaderLine(4), "{\"format\": \"quorvane-rename-journal\", \"version\": 3, \"part\": 4}\n");
  EXPECT_EQ(JournalEndLine({12, 2}), "{\"end\": true, \"moves\": 12, \"parts\": 2}\n");
  EXPECT_EQ(UndoStateLine({3, 12}), "{\"back\": 3, \"entries\": 12}\n");
  // "moved" is left out when it is true, so an ordinary move takes no extra bytes and only a
  // failure is spelled out.
  EXPECT_EQ(JournalLine({"/d", "a.doc", "Memo.doc", kIdentity, true}),
            "{\"folder\": \"/d\", \"from\": \"a.doc\", \"to\": \"Memo.doc\", \"device\": 2049, \"inode\": 1234567}\n");
  EXPECT_EQ(JournalLine({"/", "\xe9", "\"", std::nullopt, false}),
            "{\"folder\": \"/\", \"from\": \"\\udce9\", \"to\": \"\\\"\", \"moved\": false}\n");
}

TEST(JournalLine, ReadsWhatOtherWritersOfJsonMightWriteAndTheFirstVersion) {
  struct Case {
    int version;
    std::string line;
    TJournalEntry entry;
  };
  const Case cases[] = {
      {2, R"({"inode":7,"to":"b","device":1,"from":"a","folder":"/d"})", {"/d", "a", "b", TFileIdentity{1, 7}, true}},
      {2, R"(  { "folder" : "/d/" , "from" : "a" , "to" : "b" , "moved" : true }  )", {"/d/", "a", "b", {}, true}},
      {2,
       R"({"folder": "\/d", "from": "\u00e9", "to": "\ud83d\udcc4", "device": 0, "inode": 18446744073709551615})",
       {"/d", "\xc3\xa9", "\xf0\x9f\x93\x84", TFileIdentity{0, 18446744073709551615u}, true}},
      {2, R"({"folder": "/d", "from": "\b\f\n\r\t", "to": "\uDCFF"})", {"/d", "\b\f\n\r\t", "\xff", {}, true}},
      {1, R"({"from": "/d/a.doc", "to": "/d/Memo.doc"})", {"/d", "a.doc", "Memo.doc", {}, true}},
      {1, R"({"to":"/b","from":"/a","moved":false})", {"/", "a", "b", {}, false}},
  };
  for (const Case& c : cases) {
    TJournalEntry entry;
    std::string damage;
    EXPECT_TRUE(ParseJournalLine(test::Rooted(c.line), c.version, entry, damage)) << c.line << ": " << damage;
    EXPECT_EQ(entry, test::Rooted(c.entry)) << c.line;
  }
}

TEST(JournalLine, RefusesEveryLineItDidNotWrite) {
  struct Case {
    int version;
    std::string line;
    std::string damage;
  };
  const std::string malformed = "not a well-formed JSON object";
  const Case cases[] = {
      {2, R"({"folder": "/d", "from": "a", "to": "b")", malformed},
      {2, R"({"folder": "/d", "from": "a", "to": "b"}x)", malformed},
      {2, R"({"folder": "/d", "from": "a" "to": "b"})", malformed},
      {2, R"({"folder": "/d", "from": "a", "to": "b",})", malformed},
      {2, R"({"folder": "/d", "from": "a\", "to": "b"})", malformed},
      {2, R"({"folder": "/d", "from": "\x41", "to": "b"})", "a repeated or malformed member \"from\""},
      {2, R"({"folder": "/d", "from": "\u12", "to": "b"})", "a repeated or malformed member \"from\""},
      {2, R"({"folder": "/d", "from": "\udc7f", "to": "b"})", "a repeated or malformed member \"from\""},
      {2, R"({"folder": "/d", "from": "\ud83dx", "to": "b"})", "a repeated or malformed member \"from\""},
      {2, "{\"folder\": \"/d\", \"from\": \"\xe9\", \"to\": \"b\"}", "a repeated or malformed member \"from\""},
      {2, "{\"folder\": \"/d\", \"from\": \"\ta\", \"to\": \"b\"}", "a repeated or malformed member \"from\""},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "moved": no})", "a repeated or malformed member \"moved\""},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "inode": -1, "device": 1})",
       "a repeated or malformed member \"inode\""},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "inode": 01, "device": 1})",
       "a repeated or malformed member \"inode\""},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "inode": 1.5, "device": 1})", malformed},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "inode": 18446744073709551616, "device": 1})",
       "a repeated or malformed member \"inode\""},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "inode": 1})", "an identity without \"device\" or \"inode\""},
      {2, R"({"folder": "/d", "from": "a", "from": "c", "to": "b"})", "a repeated or malformed member \"from\""},
      {2, R"({"folder": "/d", "from": "a", "to": "b", "size": "1"})", "unknown member \"size\""},
      {2, R"(["/d", "a", "b"])", malformed},
      {2, "", malformed},
      {2, R"({"folder": "/d", "from": "a"})", "no \"to\" member"},
      {2, R"({"from": "a", "to": "b"})", "no \"folder\" member"},
      {2, R"({"format": "quorvane-rename-journal", "version": 2})", "a second first line"},
      {3, R"({"end": true, "moves": 3, "parts": 1})", "not a line of a move"},
      {3, R"({"folder": "/d", "from": "a", "to": "b", "part": 2})", "not a line of a move"},
      {2, R"({"folder": "d", "from": "a", "to": "b"})", "\"folder\" is not an absolute path"},
      {2, R"({"folder": "/d/../etc", "from": "a", "to": "b"})", "\"folder\" holds a . or .. component"},
      {2, R"({"folder": "/d/./e", "from": "a", "to": "b"})", "\"folder\" holds a . or .. component"},
      {2, R"({"folder": "/d/..", "from": "a", "to": "b"})", "\"folder\" holds a . or .. component"},
      {2, R"({"folder": "/d\u0000", "from": "a", "to": "b"})", "\"folder\" holds a zero byte"},
      {2, R"({"folder": "/d", "from": "../etc/passwd", "to": "b"})", "\"from\" is not a name of the folder"},
      {2, R"({"folder": "/d", "from": "a", "to": ".."})", "\"to\" is not a name of the folder"},
      {2, R"({"folder": "/d", "from": "a", "to": ""})", "\"to\" is not a name of the folder"},
      {2, R"({"folder": "/d", "from": "a\u0000.doc", "to": "b"})", "\"from\" holds a zero byte"},
      {2, "{\"folder\": \"/d/" + std::string(kMaxJournalLineBytes, 'a') + "\", \"from\": \"a\", \"to\": \"b\"}",
       "the line is too long"},
      {1, R"({"from": "d/a", "to": "d/b"})", "\"from\" is not an absolute path"},
      {1, R"({"from": "/d/a", "to": "/etc/b"})", "the two paths are in different folders"},
      {1, R"({"from": "/d/a", "to": "/d/sub/a"})", "the two paths are in different folders"},
      {1, R"({"from": "/d/../etc/a", "to": "/d/../etc/b"})", "\"folder\" holds a . or .. component"},
      {1, R"({"from": "/d/a", "to": "/d/.."})", "\"to\" is not a name of the folder"},
      {1, R"({"folder": "/d", "from": "/d/a", "to": "/d/b"})", "a member the first version does not have"},
  };
  for (const Case& c : cases) {
    // Filled with values that no case contains, so a parser that stores the folder before it has
    // checked the whole line is caught below.
    TJournalEntry entry{"/untouched", "x", "y", {}, true};
    std::string damage;
    EXPECT_FALSE(ParseJournalLine(test::Rooted(c.line), c.version, entry, damage)) << c.line;
    EXPECT_EQ(damage, c.damage) << c.line;
    EXPECT_EQ(entry.folder, "/untouched") << c.line;
  }
}

TEST(JournalLine, OnlyOurFirstLineNamesAVersionAndAPart) {
  // A missing part means 1, and a written 1 is refused because the writer leaves it out. Parts
  // exist only from version 3 on. The version 4294967296 is 2 to the power of 32 and would wrap to
  // 0 in a 32-bit integer if its range were not checked.
  const std::pair<std::string, std::optional<TJournalHeader>> cases[] = {
      {R"({"format": "quorvane-rename-journal", "version": 2})", TJournalHeader{2, 1}},
      {R"({"version":3,"format":"quorvane-rename-journal"})", TJournalHeader{3, 1}},
      {R"({"format": "quorvane-rename-journal", "version": 3, "part": 7})", TJournalHeader{3, 7}},
      {R"({"format": "quorvane-rename-journal", "version": 3, "part": 1})", std::nullopt},
      {R"({"format": "quorvane-rename-journal", "version": 3, "part": 0})", std::nullopt},
      {R"({"format": "quorvane-rename-journal", "version": 2, "part": 2})", std::nullopt},
      {R"({"format": "quorvane-rename-journal"})", std::nullopt},
      {R"({"format": "another-journal", "version": 2})", std::nullopt},
      {R"({"format": "quorvane-rename-journal", "version": 2, "folder": "/d"})", std::nullopt},
      {R"({"format": "quorvane-rename-journal", "version": 3, "end": true})", std::nullopt},
      {R"({"format": "quorvane-rename-journal", "version": 4294967296})", std::nullopt},
      {R"({"from": "/d/a", "to": "/d/b"})", std::nullopt},
      {"PK\x03\x04", std::nullopt},
  };
  for (const auto& [line, header] : cases) {
    const auto read = ParseJournalHeader(line);
    EXPECT_EQ(read.has_value(), header.has_value()) << line;
    // Both are looked into only if both hold a value; a mismatch was already reported by the line
    // above.
    if (read && header) {
      EXPECT_EQ(std::pair(read->version, read->part), std::pair(header->version, header->part)) << line;
    }
  }
}

TEST(JournalLine, TheEndLineAndTheUndoStateAreExactlyTheirMembers) {
  // No moves at all is a valid count, and the members may come in any order.
  EXPECT_EQ(ParseJournalEnd(R"({"parts": 2, "end": true, "moves": 0})"), (TJournalEnd{0, 2}));
  // "back" may equal "entries", when everything has been put back, but may not exceed it, as the
  // refused 4 of 3 below shows.
  EXPECT_EQ(ParseUndoState(R"({"entries": 9, "back": 9})"), (TUndoState{9, 9}));
  // A journal has at least one part, so 0 is refused, and so are a false "end", a missing count, a
  // negative count and a member that belongs to a move.
  for (const std::string line :
       {R"({"end": false, "moves": 3, "parts": 1})", R"({"end": true, "moves": 3})",
        R"({"end": true, "moves": 3, "parts": 0})", R"({"end": true, "moves": 3, "parts": 1, "to": "b"})",
        R"({"end": true, "moves": -3, "parts": 1})"})
    EXPECT_FALSE(ParseJournalEnd(line)) << line;
  for (const std::string line :
       {R"({"back": 4, "entries": 3})", R"({"back": 1})", R"({"back": 1, "entries": 2, "end": true})"})
    EXPECT_FALSE(ParseUndoState(line)) << line;
}

}  // namespace
}  // namespace quorvane
