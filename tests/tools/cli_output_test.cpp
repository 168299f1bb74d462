// What quorvane-cli prints for scripts: rows as tab-separated texts that read back exactly or as
// JSON, the reason each path was passed over, and props's verdicts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json_text.h"
#include "tests/tools/cli_run.h"

namespace quorvane::test {
namespace {

// Reads one field back as the usage text tells: "\\" is a backslash, "\xHH" the byte HH. On
// Windows a backslash is printed as itself, and only "\xHH" is an escape there.
std::string Unescape(const std::string& field) {
  // This asks the path rules of the host, so one build of the reader serves both spellings of a
  // backslash.
  const bool backslashIsPlain = IsPathSeparator('\\');
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // An escape counts when both digits are there: in "\x09" at i = 0 the last digit is at index 3
    // and the size is 4, so 3 < 4 holds. A cut-off "\x0" fails the test and is treated as a bare
    // backslash.
    const bool escape = field.compare(i, 2, "\\x") == 0 && i + 3 < field.size();
    // Where a backslash is plain, one that starts no full "\xHH" is copied like a letter.
    // Elsewhere each backslash has to match one of the branches below.
    if (field[i] != '\\' || (backslashIsPlain && !escape)) {
      text += field[i];
    } else if (field.compare(i, 2, "\\\\") == 0) {
      text += '\\';
      // The loop's own ++i steps over one character, so this skips the rest of the escape: one
      // more for "\\", three more for "\xHH".
      i += 1;
    } else if (field.compare(i, 2, "\\x") == 0 && i + 3 < field.size()) {
      // The two digits are read as base 16, so "7f" gives 127. The cast keeps values above 127 as
      // the single byte they stand for.
      text += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      // The failure is recorded but the loop goes on, so the rest of the field is still read and
      // shows up in the comparison that follows.
      ADD_FAILURE() << "stray backslash in " << field;
    }
  }
  return text;
}

// Splits first and unescapes afterwards. That order matters: a tab or newline inside a name
// arrives as an escape, so the raw ones can be taken as separators, and unescaping first would
// break such a name in two.
std::vector<std::vector<std::string>> ReadRows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // getline gives no cell after a final tab, so a row whose last column is empty comes back one
    // field short.
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(Unescape(cell));
    rows.push_back(fields);
  }
  return rows;
}

// Names a script would trip over, in a folder whose own name holds a backslash and a tab.
struct OddNames {
  // Members are initialised in the order they are declared, so root has to stand before dir, which
  // is built from its path.
  TempFolder root;
  // The closing slash lets a name be appended as it is, and it is also how the program prints the
  // folder column.
  std::string dir = root.Path() + "back\\slash\ttab/";
  std::vector<std::string> names = {"tab\there.doc", "back\\slash.doc", "new\nline.doc", "del\x7f.doc"};
  std::vector<std::string> paths;

  // Entry i of names, titles, paths and kOddNewNames belongs to the same document, so a name added
  // to one list needs its partner in the others.
  OddNames() {
    // create_directory makes one level, which is enough because root already exists.
    std::filesystem::create_directory(dir);
    const char* titles[] = {"Tab\tTitle", "A\\B", "Two\r\nLines", "quote \" and \x7f"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      paths.push_back(dir + names[i]);
      // The stream is a temporary that closes at the end of the statement, so the whole document
      // is on disk before a test starts the program.
      std::ofstream(paths.back(), std::ios::binary) << SummaryDocument(titles[i]);
    }
  }
};

// What the titles above turn into as file names: a tab becomes a space, CR and LF together one
// space, a backslash or a quote an underscore, and the DEL at the end goes together with the space
// before it.
const std::vector<std::string> kOddNewNames = {"Tab Title.doc", "A_B.doc", "Two Lines.doc", "quote _ and.doc"};

TEST(CliOutput, TabSeparatedRowsReadBackExactly) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names hold no tab, newline, DEL or backslash";
#endif
  const OddNames odd;
  // Without numbering the new name is the title alone, which is what kOddNewNames holds. By
  // default a number such as "_1" would follow.
  std::vector<std::string> arguments = {"plan", "--no-auto-increment", "--field", "Title"};
  arguments.insert(arguments.end(), odd.paths.begin(), odd.paths.end());
  const CliRun run = RunCli(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  // The folder as it must appear in the output: its backslash doubled and its tab as \x09. The C++
  // literal doubles each backslash once more.
  const std::string escapedDir = odd.root.Path() + "back\\\\slash\\x09tab/";
  // The raw text is compared first, because a reader and a writer with the same mistake would
  // still agree with each other. The third row is checked up to the tab after the old name.
  EXPECT_TRUE(run.out.starts_with(escapedDir + "\ttab\\x09here.doc\tTab Title.doc\n" + escapedDir +
                                  "\tback\\\\slash.doc\tA_B.doc\n" + escapedDir + "\tnew\\x0aline.doc\t"))
      << run.out;
  EXPECT_NE(run.out.find("\tdel\\x7f.doc\t"), std::string::npos) << run.out;
  const auto rows = ReadRows(run.out);
  // The loop indexes names and kOddNewNames by row, so a wrong number of rows has to stop the test
  // here.
  ASSERT_EQ(rows.size(), odd.names.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], (std::vector<std::string>{odd.dir, odd.names[i], kOddNewNames[i]})) << i;
  }
}

TEST(CliOutput, JsonRowsForPlanAndRename) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names hold no tab, newline, DEL or backslash";
#endif
  const OddNames odd;
  // plan has to come first: it leaves the files where they are, while rename moves them away from
  // the paths both commands are given. Both are expected to print the same rows.
  for (const char* command : {"plan", "rename"}) {
    std::vector<std::string> arguments = {command, "--json", "--no-auto-increment", "--field", "Title"};
    arguments.insert(arguments.end(), odd.paths.begin(), odd.paths.end());
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    // JSON has its own escapes, so the tab in the folder is \t here and not the \x09 of the
    // tab-separated rows.
    const std::string folder = "{\"folder\":\"" + odd.root.Path() + "back\\\\slash\\ttab/\",";
    // "value" is the field's text before the rules for file names apply: the second title is still
    // A\B there, though the new name is A_B.
    const auto title = [](const std::string& value) {
      return ",\"parts\":[{\"item\":\"Title\",\"field\":\"Title\",\"value\":\"" + value + "\"}],\"passed\":[]}\n";
    };
    // DEL stands unescaped in the old name, since JSON asks for escapes just below 0x20 and for
    // the quote and the backslash.
    EXPECT_EQ(run.out, folder + "\"original\":\"tab\\there.doc\",\"new\":\"Tab Title.doc\"" + title("Tab Title") +
                           folder + "\"original\":\"back\\\\slash.doc\",\"new\":\"A_B.doc\"" + title("A\\\\B") +
                           folder + "\"original\":\"new\\nline.doc\",\"new\":\"Two Lines.doc\"" + title("Two Lines") +
                           folder + "\"original\":\"del\x7f.doc\",\"new\":\"quote _ and.doc\"" +
                           title("quote \\\" and"))
        << command;
  }
  // Checked after both runs, so this shows that rename did on disk what its rows said.
  for (std::size_t i = 0; i < odd.names.size(); ++i) {
    EXPECT_FALSE(std::filesystem::exists(odd.paths[i])) << odd.names[i];
    EXPECT_TRUE(std::filesystem::exists(odd.dir + kOddNewNames[i])) << kOddNewNames[i];
  }
}

// Names that are not UTF-8 keep every byte in JSON, as \udcXX (Python's surrogateescape), so two
// different names never print alike.
TEST(CliOutput, JsonKeepsTheBytesOfNamesThatAreNotUtf8) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names are UTF-16: every name is UTF-8 in the program";
#endif
  TempFolder folder;
  // A lone 0xE9 followed by a dot is no valid UTF-8 sequence.
  const std::string latin1 = WriteDocument(folder, "caf\xe9.doc", "Cafe");
  // 0xC3 opens a two-byte sequence, but the dot after it cannot continue it, so this name fails in
  // another way than the first.
  const std::string cut = WriteDocument(folder, "caf\xc3.doc", "Memo");
  const CliRun plan = RunCli({"plan", "--json", "--field", "Title", latin1, cut});
  EXPECT_EQ(plan.status, 0) << plan.err;
  const std::string row = "{\"folder\":\"" + folder.Path() + "\",\"original\":";
  const auto title = [](const std::string& value) {
    return ",\"parts\":[{\"item\":\"Title\",\"field\":\"Title\",\"value\":\"" + value + "\"}],\"passed\":[]}\n";
  };
  EXPECT_EQ(plan.out, row + "\"caf\\udce9.doc\",\"new\":\"Cafe_1.doc\"" + title("Cafe") + row +
                          "\"caf\\udcc3.doc\",\"new\":\"Memo_1.doc\"" + title("Memo"));
  const CliRun props = RunCli({"props", latin1});
  EXPECT_EQ(props.status, 0) << props.err;
  EXPECT_TRUE(props.out.starts_with("{\"path\":\"" + folder.Path() + "caf\\udce9.doc\",\"qualifies\":true"))
      << props.out;
}

TEST(CliOutput, VerboseSaysWhyEachPathWasPassedOver) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  // A tab in the name shows its escape (a name Windows refuses: there the name is plain).
  const std::string textName = IsPathSeparator('\\') ? "notes 1.txt" : "notes\t1.txt";
  const std::string text = folder.Write(textName, "plain text");
  const std::string sub = folder.Path() + "sub";
  std::filesystem::create_directory(sub);
  const std::string missing = folder.Path() + "gone.doc";
  // A well-formed compound file with a document stream but no summary stream, so it gets past the
  // check of the format and fails at the next one.
  TCompoundFileWriter noSummary;
  noSummary.AddStream(u"WordDocument", std::vector<std::uint8_t>(100, 1));
  const auto bytes = noSummary.Bytes();
  const std::string bare = folder.Write("bare.doc", std::string(bytes.begin(), bytes.end()));
  // The one document that qualifies stands between the others, which shows that a path passed over
  // does not end the run.
  const std::vector<std::string> paths = {text, a, sub, missing, bare};
  // One line for each path but a.doc, in the order the paths are given. The path is escaped like a
  // field of a row.
  const std::string reasons = folder.Path() + (IsPathSeparator('\\') ? "notes 1.txt" : "notes\\x091.txt") +
                              "\tnot a document\n" + sub + "\tfolder\n" + missing + "\tnot found\n" + bare +
                              "\tno summary properties\n";
  // rename comes last because it takes a.doc away, and both plan runs still need it.
  const std::pair<const char*, bool> runs[] = {{"plan", false}, {"plan", true}, {"rename", true}};
  for (const auto& [command, verbose] : runs) {
    std::vector<std::string> arguments = {command, "--field", "Title", "--no-auto-increment"};
    if (verbose) arguments.push_back("--verbose");
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const CliRun run = RunCli(arguments);
    // Paths passed over do not count as a failure, so the status stays 0 with and without
    // --verbose.
    EXPECT_EQ(run.status, 0) << command << run.err;
    EXPECT_EQ(run.err, verbose ? reasons : "") << command;
    EXPECT_EQ(run.out, folder.Path() + "\ta.doc\tMemo.doc\n") << command;
  }
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Memo.doc"));
}

TEST(CliOutput, PropsSaysWhyAPathDoesNotQualify) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "Memo");
  const std::string text = folder.Write("notes.txt", "plain text");
  TCompoundFileWriter noSummary;
  noSummary.AddStream(u"WordDocument", std::vector<std::uint8_t>(100, 1));
  const auto bytes = noSummary.Bytes();
  const std::string bare = folder.Write("bare.doc", std::string(bytes.begin(), bytes.end()));
  const std::string broken = WriteBrokenDocument(folder, "broken.doc");
  const std::string missing = folder.Path() + "gone.doc";
  // The list holds one path for each verdict, and the checks below go by this order. After "--"
  // everything is taken as a path.
  const CliRun run = RunCli({"props", "--", text, folder.Path(), missing, bare, a, broken});
  // The first four paths merely do not qualify; it is the file that cannot be read that turns the
  // status to 1.
  EXPECT_EQ(run.status, 1) << "the broken document";
  std::istringstream lines(run.out);
  std::vector<std::string> objects;
  for (std::string line; std::getline(lines, line);) objects.push_back(line);
  ASSERT_EQ(objects.size(), 6u) << run.out;
  // JsonString adds the quotes and the escapes, so the expected line also holds for paths with
  // backslashes.
  EXPECT_EQ(objects[0], "{\"path\":" + JsonString(text) + ",\"qualifies\":false,\"reason\":\"not a document\"}");
  EXPECT_EQ(objects[1], "{\"path\":" + JsonString(folder.Path()) + ",\"qualifies\":false,\"reason\":\"folder\"}");
  EXPECT_EQ(objects[2], "{\"path\":" + JsonString(missing) + ",\"qualifies\":false,\"reason\":\"not found\"}");
  EXPECT_EQ(objects[3], "{\"path\":" + JsonString(bare) + ",\"qualifies\":false,\"reason\":\"no summary properties\"}");
  EXPECT_TRUE(objects[4].starts_with("{\"path\":" + JsonString(a) + ",\"qualifies\":true,")) << objects[4];
  EXPECT_NE(objects[4].find("\"Title\":\"Memo\""), std::string::npos) << objects[4];
  // A document that cannot be read gets "error" in place of "qualifies". The wording of the
  // message is left open.
  EXPECT_TRUE(objects[5].starts_with("{\"path\":" + JsonString(broken) + ",\"error\":\"")) << objects[5];
}

TEST(CliOutput, PropsKeepsThePathsOrderOverManyDocuments) {
  // Far more documents than are read ahead at once, with a broken one now and then.
  // Named from within their folder: Windows takes no command line past 32,767 characters.
  TempFolder folder;
  std::vector<std::string> arguments = {"props", "--"};
  constexpr int kDocuments = 700;
  for (int i = 0; i < kDocuments; ++i) {
    const std::string name = "d" + std::to_string(i) + ".doc";
    // Broken at 50, 147, 244 and so on up to 632, seven in all, so that errors fall at different
    // places among the good documents.
    if (i % 97 == 50) {
      WriteBrokenDocument(folder, name);
    } else {
      WriteDocument(folder, name, "Title " + std::to_string(i));
    }
    arguments.push_back(name);
  }
  const std::filesystem::path here = std::filesystem::current_path();
  // The child inherits the current directory, which is what makes the bare names resolve. It
  // belongs to the whole process, so it is put back before anything is checked.
  std::filesystem::current_path(folder.Path());
  const CliRun run = RunCli(arguments);
  std::filesystem::current_path(here);
  EXPECT_EQ(run.status, 1) << "the broken documents";
  std::istringstream lines(run.out);
  int index = 0;
  for (std::string line; std::getline(lines, line); ++index) {
    // Guards the index into arguments on the next line if the program prints too many lines.
    ASSERT_LT(index, kDocuments);
    ASSERT_TRUE(line.starts_with("{\"path\":" + JsonString(arguments[index + 2]) + ",")) << line;
    // The closing quote is part of the pattern, so "Title 7" is not found in the line of "Title
    // 70".
    const std::string expected = index % 97 == 50 ? "\"error\":" : "\"Title\":\"Title " + std::to_string(index) + "\"";
    EXPECT_NE(line.find(expected), std::string::npos) << line;
  }
  // The loop would also end quietly on too few lines; this catches that.
  EXPECT_EQ(index, kDocuments);
}

// The options of names that mean something, end to end: alternatives with spaces or without,
// placeholders passed over unless kept, numbers only where taken, and a length limit.
TEST(CliOutput, AlternativesPlaceholdersNumbersWhereTakenAndALengthLimit) {
  TempFolder folder;
  const std::string a = WriteDocument(folder, "a.doc", "PowerPoint Presentation", "Ada Lovelace");
  const std::string b = WriteDocument(folder, "b.doc", "Annual Report on the Engines", "Ada Lovelace");
  // Same title as b.doc but no author, so b and c compete for one name.
  const std::string c = WriteDocument(folder, "c.doc", "Annual Report on the Engines");
  // Plans a, b and c in that order with the given options and returns the new names alone.
  const auto names = [&](std::vector<std::string> options) {
    std::vector<std::string> arguments = {"plan"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {a, b, c});
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> found;
    // at(2) throws if a row has no new name, since ReadRows drops an empty last column.
    for (const auto& row : ReadRows(run.out)) found.push_back(row.at(2));
    return found;
  };
  // The title of a.doc is a placeholder, so its author is used. b and c share a title and count up
  // from 1, while the other name starts at 1 for itself.
  EXPECT_EQ(names({"--field", "Title | Author"}),
            (std::vector<std::string>{"Ada Lovelace_1.doc", "Annual Report on the Engines_1.doc",
                                      "Annual Report on the Engines_2.doc"}));
  // "Annual Report" is exactly 13 characters, so the title is cut there. The number and the
  // extension come on top of the limit, and the first holder of the name stays without a number.
  EXPECT_EQ(names({"--field", "Title|Author", "--number-when-taken", "--max-length", "13"}),
            (std::vector<std::string>{"Ada Lovelace.doc", "Annual Report.doc", "Annual Report_2.doc"}));
  EXPECT_EQ(names({"--field=Title|Author", "--keep-placeholders", "--no-auto-increment"}),
            (std::vector<std::string>{"PowerPoint Presentation.doc", "Annual Report on the Engines.doc",
                                      "Annual Report on the Engines.doc"}));
  // With no alternative after the placeholder title, a.doc falls back to "A New Filename".
  EXPECT_EQ(names({"--field", "Title", "--number-when-taken", "--no-auto-increment"}),
            (std::vector<std::string>{"A New Filename.doc", "Annual Report on the Engines.doc",
                                      "Annual Report on the Engines.doc"}))
      << "no numbers at all without numbering";
}

}  // namespace
}  // namespace quorvane::test
