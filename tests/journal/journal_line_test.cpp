/*
 * Checks the text form of one journal entry, a JSON object on a line of its own, in both
 * directions. JournalLine writes an entry with its line break, and ParseJournalLine takes the line
 * without it and fills an entry or says what is wrong. File names are bytes and need not be valid
 * UTF-8, so a byte that does not fit is written as an escape from which the same byte comes back.
 * The parser accepts other spellings of the same JSON but refuses members it does not know and
 * pairs of paths that no rename within one folder could have.
 */
#include "journal/journal_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(JournalLine, AnyBytesComeBackAsTheyWere) {
  const std::string paths[] = {
      "/d/plain.doc",
      "/d/R\xc3\xa9sum\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x84.doc",  // UTF-8 of two, three and four bytes
      "/d/quote\" back\\slash",
      "/d/tab\tline\nbreak\x01\x1f\x7f",
      "/d/latin1 \xe9t\xe9.doc",             // not UTF-8
      "/d/\xed\xb2\x80 surrogate in UTF-8",  // the bytes of U+DC80, which UTF-8 must not hold
      "/d/\xc0\xaf overlong, \xf4\x90\x80\x80 past U+10FFFF, cut \xe2\x82",
      "/d/\xff\xfe\x80",
  };
  for (const std::string& path : paths) {
    const TJournalEntry written{path, "/d/new", true};
    const std::string line = JournalLine(written);
    ASSERT_EQ(line.back(), '\n');
    // No control character may stand bare in the line, as a line break within a path would split
    // the entry in two. The cast is needed because a byte such as 0xe9 is negative where char is
    // signed and would fail the comparison.
    for (const char c : line.substr(0, line.size() - 1)) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
    TJournalEntry read;
    std::string damage;
    ASSERT_TRUE(ParseJournalLine(line.substr(0, line.size() - 1), read, damage)) << line << damage;
    EXPECT_EQ(read, written) << line;
  }
}

TEST(JournalLine, WritesTheDocumentedForm) {
  EXPECT_EQ(JournalLine({"/d/a.doc", "/d/Memo.doc", true}), "{\"from\": \"/d/a.doc\", \"to\": \"/d/Memo.doc\"}\n");
  EXPECT_EQ(JournalLine({"/d/\xe9", "/d/\"", false}),
            "{\"from\": \"/d/\\udce9\", \"to\": \"/d/\\\"\", \"moved\": false}\n");
}

TEST(JournalLine, ReadsWhatOtherWritersOfJsonMightWrite) {
  struct Case {
    std::string line;
    TJournalEntry entry;
  };
  const Case cases[] = {
      {R"({"to":"/d/b","from":"/d/a"})", {"/d/a", "/d/b", true}},
      {R"(  { "from" : "/d/a" , "to" : "/d/b" , "moved" : true }  )", {"/d/a", "/d/b", true}},
      {R"({"from": "\/d\/\u00e9", "to": "/d/\ud83d\udcc4"})", {"/d/\xc3\xa9", "/d/\xf0\x9f\x93\x84", true}},
      {R"({"from": "/d/\b\f\n\r\t", "to": "/d/\uDCFF"})", {"/d/\b\f\n\r\t", "/d/\xff", true}},
  };
  for (const Case& c : cases) {
    TJournalEntry entry;
    std::string damage;
    EXPECT_TRUE(ParseJournalLine(c.line, entry, damage)) << c.line << ": " << damage;
    EXPECT_EQ(entry, c.entry) << c.line;
  }
}

TEST(JournalLine, RefusesEveryLineItDidNotWrite) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"from": "/d/a", "to": "/d/b")", "not a well-formed JSON object"},
      {R"({"from": "/d/a", "to": "/d/b"}x)", "not a well-formed JSON object"},
      {R"({"from": "/d/a" "to": "/d/b"})", "not a well-formed JSON object"},
      {R"({"from": "/d/a", "to": "/d/b",})", "not a well-formed JSON object"},
      {R"({"from": "/d/a", "to": "/d/b)", "not a well-formed JSON object"},
      {R"({"from": "/d/a\", "to": "/d/b"})", "not a well-formed JSON object"},
      {R"({"from": "/d/\x41", "to": "/d/b"})", "not a well-formed JSON object"},
      {R"({"from": "/d/\u12", "to": "/d/b"})", "not a well-formed JSON object"},
      {R"({"from": "/d/\udc7f", "to": "/d/b"})", "not a well-formed JSON object"},
      {R"({"from": "/d/\ud83d", "to": "/d/b"})", "not a well-formed JSON object"},
      {R"({"from": "/d/\ud83dx", "to": "/d/b"})", "not a well-formed JSON object"},
      {"{\"from\": \"/d/\xe9\", \"to\": \"/d/b\"}", "not a well-formed JSON object"},
      {"{\"from\": \"/d/\ta\", \"to\": \"/d/b\"}", "not a well-formed JSON object"},
      {R"({"from": "/d/a", "to": "/d/b", "moved": no})", "not a well-formed JSON object"},
      {R"(["/d/a", "/d/b"])", "not a well-formed JSON object"},
      {"", "not a well-formed JSON object"},
      {R"({"from": "/d/a"})", "no \"to\" member"},
      {R"({"to": "/d/b"})", "no \"from\" member"},
      {R"({"from": "/d/a", "from": "/d/c", "to": "/d/b"})", "unknown or repeated member \"from\""},
      {R"({"from": "/d/a", "to": "/d/b", "size": "1"})", "unknown or repeated member \"size\""},
      {R"({"from": "d/a", "to": "d/b"})", "\"from\" is not an absolute path"},
      {R"({"from": "/d/a", "to": ""})", "\"to\" is not an absolute path"},
      {R"({"from": "/d/a\u0000.doc", "to": "/d/b"})", "\"from\" holds a zero byte"},
      {R"({"from": "/d/a", "to": "/etc/b"})", "the two paths are in different folders"},
      {R"({"from": "/d/a", "to": "/d/sub/a"})", "the two paths are in different folders"},
      {"{\"from\": \"/d/" + std::string(kMaxJournalLineBytes, 'a') + "\", \"to\": \"/d/b\"}", "the line is too long"},
  };
  for (const auto& [line, expected] : cases) {
    // Filled beforehand so that a parser which stores "from" before it finds the damage further on
    // is caught: on failure the caller's entry has to keep its old path.
    TJournalEntry entry{"/untouched", "/untouched", true};
    std::string damage;
    EXPECT_FALSE(ParseJournalLine(line, entry, damage)) << line;
    EXPECT_EQ(damage, expected) << line;
    EXPECT_EQ(entry.from, "/untouched") << line;
  }
}

}  // namespace
}  // namespace quorvane
