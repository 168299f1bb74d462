/*
 * Checks the path helpers on text alone, then against files, folders and links on disk. The
 * splitting, name and absolute path tests compare strings, with separate expectations where POSIX
 * and Windows disagree about separators and names. The last test builds a small folder to tell
 * apart FileExists, which leaves out folders, and NameTaken, which counts whatever holds the name.
 */
#include "platform/file_paths.h"
#include "tests/support/links.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quorvane {
namespace {

TEST(FilePaths, SplitsFolderNameAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
  };
  // The folder keeps its final separator, so folder and name joined give the path back. The
  // extension starts at the last dot of the name alone: the dot in "/docs.old/" does not count,
  // and ".hidden" is all extension.
  const Case cases[] = {
      {"/docs/a.doc", "/docs/", "a.doc", ".doc"},
      {"/docs/archive.tar.gz", "/docs/", "archive.tar.gz", ".gz"},
      {"/docs.old/readme", "/docs.old/", "readme", ""},
      {"/docs/.hidden", "/docs/", ".hidden", ".hidden"},
      {"plain.xls", "", "plain.xls", ".xls"},
      {"/docs/", "/docs/", "", ""},
      {"", "", "", ""},
      {"/docs/r\xc3\xa9sum\xc3\xa9.doc", "/docs/", "r\xc3\xa9sum\xc3\xa9.doc", ".doc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
}

#ifndef _WIN32
TEST(FilePaths, BackslashAndColonArePartOfAPosixName) {
  EXPECT_EQ(ExtractFilePath("/x/C:\\docs\\a.doc"), "/x/");
  EXPECT_EQ(ExtractFileName("/x/C:\\docs\\a.doc"), "C:\\docs\\a.doc");
}
#endif

// Names every system takes, and names only Windows refuses: its reserved characters, a trailing dot
// or space, and device names, which stand in every folder.
TEST(FilePaths, SystemNameProblemNamesWhatWindowsRefuses) {
  // Near misses of device names: a longer word, a number past COM9, and a device name that is not
  // at the start.
  for (const char* name :
       {"Memo.doc", ".hidden", "CONSOLE.doc", "COM10.doc", "a.b", "x CON.doc", "R\xc3\xa9sum\xc3\xa9"}) {
    EXPECT_EQ(SystemNameProblem(name), "") << name;
  }
  // Asks the code itself which rules apply, so the same list must be refused on Windows and
  // accepted elsewhere.
  const bool windows = IsPathSeparator('\\');
  // A device name is matched in either case and up to the first dot, with spaces before that dot
  // ignored, hence "prn.tar.gz" and "NUL .txt".
  for (const char* name : {"a<b", "a>b", "say \"x\"", "a|b", "why?", "a*.doc", "Memo.", "Memo ", "CON", "con.doc",
                           "NUL .txt", "Aux", "prn.tar.gz", "COM1", "lpt9.doc"}) {
    EXPECT_EQ(SystemNameProblem(name).empty(), !windows) << name;
  }
}

#ifndef _WIN32
TEST(FilePaths, AbsolutePathDropsDotsAndRepeatedSeparatorsButNoClimb) {
  const std::string here = std::filesystem::current_path().string();
  // A ".." stays because the name before it may be a link, whose parent is not the folder written
  // in the path. A trailing separator goes, except where it is the whole root, and an empty path
  // stays empty.
  const std::pair<std::string, std::string> cases[] = {
      {"a.doc", here + "/a.doc"},
      {"./sub/./a.doc", here + "/sub/a.doc"},
      {"/d//sub///a.doc", "/d/sub/a.doc"},
      {"/d/sub/", "/d/sub"},
      {"/d/link/../a.doc", "/d/link/../a.doc"},
      {"/", "/"},
      {"", ""},
  };
  for (const auto& [path, absolute] : cases) EXPECT_EQ(AbsolutePath(path), absolute) << path;
}
#endif

TEST(FilePaths, FileExistsCountsFilesAndLinksButNotFoldersAndAnythingTakesAName) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time apart, and the removal clears anything left under
  // that name.
  const fs::path dir = fs::temp_directory_path() / ("quorvane-paths-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "file.doc") << "x";
  if (!test::MakeLink(dir / "folder", dir / "link-to-folder")) GTEST_SKIP() << test::kNoLinksReason;
  test::MakeLink(dir / "file.doc", dir / "link-to-file");
  test::MakeLink(dir / "nowhere", dir / "dangling");

  EXPECT_TRUE(FileExists((dir / "file.doc").string()));
  EXPECT_TRUE(FileExists((dir / "link-to-file").string()));
  // The link itself counts, whether or not its target exists; only a link that leads to a folder
  // is left out.
  EXPECT_TRUE(FileExists((dir / "dangling").string()));
  EXPECT_FALSE(FileExists((dir / "folder").string()));
  EXPECT_FALSE(FileExists((dir / "link-to-folder").string()));
  EXPECT_FALSE(FileExists((dir / "missing.doc").string()));
  EXPECT_FALSE(FileExists(""));
  // Any name in use is taken, a folder and a dangling link too.
  for (const char* taken : {"file.doc", "folder", "link-to-folder", "dangling"}) {
    EXPECT_TRUE(NameTaken((dir / taken).string())) << taken;
  }
  EXPECT_FALSE(NameTaken((dir / "missing.doc").string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorvane
