// quorvane-cli --recursive: folders among the paths give the documents under them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/json_text.h"
#include "tests/support/links.h"
#include "tests/tools/cli_run.h"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// root/  B.doc  a/ (sub/ (m.doc)  z.doc)  b.doc  c.txt  linked -> elsewhere/  é.doc (on Windows,
// where B.doc and b.doc are one name, C.doc for B.doc)
// elsewhere/ x.doc, reached only through the link.
const std::string kUpper = IsPathSeparator('\\') ? "C.doc" : "B.doc";

// Builds the tree drawn above. The link's target is a temporary folder of its own, so its document
// does not also lie under root.
struct Tree {
  TempFolder root;
  TempFolder elsewhere;
  // Stays false where the system lets the test make no link; the tests that depend on the link ask
  // it first.
  bool linked = false;
  Tree() {
    // Makes "a" and "sub" in one call, before any document is written into them.
    fs::create_directories(root.Path() + "a/sub");
    for (const std::string& name : {kUpper, std::string("a/sub/m.doc"), std::string("a/z.doc"), std::string("b.doc"),
                                    std::string("\xc3\xa9.doc")}) {
      WriteDocument(root, name, "Memo");
    }
    root.Write("c.txt", "plain text");
    WriteDocument(elsewhere, "x.doc", "Memo");
    linked = test::MakeLink(elsewhere.Path(), root.Path() + "linked");
  }
};

// The last column is empty because the tests that use this plan with --passes 0, which builds no
// new name.
std::string Row(const std::string& folder, const std::string& name) { return folder + "\t" + name + "\t\n"; }

TEST(CliRecursive, FoldersGiveTheirDocumentsDepthFirstInByteOrderWithoutFollowingLinks) {
  const Tree tree;
  if (!tree.linked) GTEST_SKIP() << test::kNoLinksReason;
  const std::string r = tree.root.Path();
  // By byte value B (0x42) comes before a (0x61), then b (0x62), and the first byte of é (0xC3)
  // comes last. Within a/, sub sorts before z.doc, so its document is listed first.
  const std::string expectedRows = Row(r, "B.doc") + Row(r + Native("a/sub/"), "m.doc") +
                                   Row(r + Native("a/"), "z.doc") + Row(r, "b.doc") + Row(r, "\xc3\xa9.doc");
  // The link met on the way is reported as a folder and not entered, so x.doc appears in neither
  // list.
  const std::string expectedReasons = r + "c.txt\tnot a document\n" + r + "linked\tfolder\n";
  // The same folder with and without its closing separator must give the same rows, with no
  // separator doubled or lost.
  for (const std::string& given : {r, r.substr(0, r.size() - 1)}) {
    for (const char* flag : {"-r", "--recursive"}) {
      const CliRun run = RunCli({"plan", flag, "--verbose", "--passes", "0", given});
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, expectedRows) << given << " " << flag;
      EXPECT_EQ(run.err, expectedReasons) << given << " " << flag;
    }
  }
  // The folder itself is still named on standard error, and there are no rows for what it holds.
  const CliRun flat = RunCli({"plan", "--verbose", r});
  EXPECT_EQ(flat.out, "");
  EXPECT_EQ(flat.err, r + "\tfolder\n") << "without -r a folder is passed over";
}

TEST(CliRecursive, ALinkGivenAsAPathIsFollowedAndFilesStandAsThemselves) {
  const Tree tree;
  if (!tree.linked) GTEST_SKIP() << test::kNoLinksReason;
  const std::string linked = tree.root.Path() + "linked";
  const std::string file = tree.root.Path() + "b.doc";
  // The link is now a path of its own, unlike the one met inside a folder above, and b.doc is
  // given twice.
  const CliRun run = RunCli({"plan", "-r", "--verbose", "--passes", "0", linked, file, file});
  EXPECT_EQ(run.status, 0) << run.err;
  // The row shows the path through the link, not the place it leads to.
  EXPECT_EQ(run.out, Row(linked + kPathSeparator, "x.doc") + Row(tree.root.Path(), "b.doc"))
      << "a path given twice gives one row";
  // The second mention is noted on standard error and leaves the status at 0.
  EXPECT_EQ(run.err, file + "\talready among the paths\n");
}

TEST(CliRecursive, RenameAndPropsTakeTheDocumentsUnderAFolder) {
  const Tree tree;
  const std::string r = tree.root.Path();
  // This has to run before the rename below, which takes m.doc and z.doc away from these names.
  const CliRun props = RunCli({"props", "-r", r + "a"});
  EXPECT_EQ(props.status, 0);
  // Being at the start of the output pins m.doc as the first line; the leading newline in the next
  // check pins z.doc to the start of a later one.
  EXPECT_TRUE(props.out.starts_with("{\"path\":" + JsonString(r + Native("a/sub/m.doc")) + ",\"qualifies\":true,"))
      << props.out;
  EXPECT_NE(props.out.find("\n{\"path\":" + JsonString(r + Native("a/z.doc")) + ",\"qualifies\":true,"),
            std::string::npos);

  const CliRun rename = RunCli({"rename", "--recursive", "--field", "Title", r});
  EXPECT_EQ(rename.status, 0) << rename.err;
  // Numbers are counted for each folder: the three documents in root become Memo_1 to Memo_3,
  // while a/ and a/sub/ each start again at 1.
  for (const char* renamed : {"Memo_1.doc", "a/sub/Memo_1.doc", "a/Memo_1.doc", "Memo_2.doc", "Memo_3.doc"}) {
    EXPECT_TRUE(fs::exists(r + renamed)) << renamed;
  }
  EXPECT_TRUE(fs::exists(tree.elsewhere.Path() + "x.doc")) << "nothing renamed through the link";
  EXPECT_TRUE(fs::exists(r + "c.txt"));
}

}  // namespace
}  // namespace quorvane::test
