// The escaping of text into the CLI's outputs: what each output makes of every kind of byte.
#include "tools/text_escape.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json_text.h"

namespace quorvane::cli {
namespace {

TEST(CliText, EachOutputEscapesItsOwnSetOfBytes) {
  struct Case {
    const char* what;
    std::string text;
    std::string plain;
    std::string json;
  };
  const Case cases[] = {
      {"plain text", "Annual Report.doc", "Annual Report.doc", "\"Annual Report.doc\""},
      {"tab and line breaks", "a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd", "\"a\\tb\\nc\\rd\""},
      {"other control characters", "\x01\x1b\x1f", "\\x01\\x1b\\x1f", "\"\\u0001\\u001b\\u001f\""},
      {"space stays; DEL is escaped only where rows are read back", " \x7f", " \\x7f", "\" \x7f\""},
#ifdef _WIN32  // a backslash separates names there and prints as itself
      {"quotes and backslashes", "say \"C:\\\"", "say \"C:\\\"", "\"say \\\"C:\\\\\\\"\""},
#else
      {"quotes and backslashes", "say \"C:\\\"", "say \"C:\\\\\"", "\"say \\\"C:\\\\\\\"\""},
      {"an escape's look-alike reads back", "\\x09", "\\\\x09", "\"\\\\x09\""},
#endif
      {"UTF-8 passes through", "Gr\xc3\xbc\xc3\x9f", "Gr\xc3\xbc\xc3\x9f", "\"Gr\xc3\xbc\xc3\x9f\""},
      {"bytes that are no UTF-8 keep their value", "a\xff\xc3", "a\xff\xc3", "\"a\\udcff\\udcc3\""},
      {"a zero byte", std::string("a\0b", 3), "a\\x00b", "\"a\\u0000b\""},
      {"empty", "", "", "\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(c.text), c.plain) << c.what;
    EXPECT_EQ(JsonString(c.text), c.json) << c.what;
  }
}

TEST(CliText, ARuleSeesEveryByteAndKeepsWhatItLetsStand) {
  // The rule returns false to keep a byte, and true once it has written the replacement itself.
  // Here '-' is 0x2d and becomes "%2d", while 'a' and 'b' are kept.
  const std::string escaped = Escaped("a-b\x01", [](char byte, std::string& out) {
    if (byte != '-' && byte != '\x01') return false;
    AppendHexEscape(out, "%", byte);
    return true;
  });
  EXPECT_EQ(escaped, "a%2db%01");
}

}  // namespace
}  // namespace quorvane::cli
