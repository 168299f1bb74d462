/*
 * Moves real files in a temporary folder and checks both the error code and what is left on disk,
 * since a refused move must leave source and target as they were. MoveFileNoReplace is given whole
 * paths; MoveFileNoReplaceAt is given an open folder handle and bare names, and must keep to that
 * folder even after the path used to open it leads elsewhere.
 */
#include "platform/file_move.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>

#include "tests/support/links.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using test::ReadFile;

// The folder a path leads to now, opened through links.
TFolderHandle OpenThrough(const std::string& path) {
#ifdef _WIN32
  // Windows opens a folder through CreateFile only with FILE_FLAG_BACKUP_SEMANTICS. Sharing
  // everything, deletion included, lets the test change the folder's surroundings while the handle
  // is open.
  HANDLE folder = CreateFileA(path.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  return folder == INVALID_HANDLE_VALUE ? kNoFolder : folder;
#else
  // Without O_NOFOLLOW a link at the end of the path is followed, which the handle test relies on;
  // O_DIRECTORY refuses anything that is not a folder.
  return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

TEST(MoveFileNoReplace, MovesTheFileToAFreeName) {
  test::TempFolder folder;
  const std::string from = folder.Write("a.doc", "content");
  ASSERT_EQ(MoveFileNoReplace(from, folder.Path() + "b.doc"), std::error_code());
  EXPECT_FALSE(std::filesystem::exists(from));
  EXPECT_EQ(ReadFile(folder.Path() + "b.doc"), "content");
}

TEST(MoveFileNoReplace, NeverReplacesWhatTheNewNameHolds) {
  test::TempFolder folder;
  const std::string from = folder.Write("a.doc", "mine");
  folder.Write("taken.doc", "theirs");
  std::filesystem::create_directory(folder.Path() + "folder.doc");
  // The dangling link leads to nothing, so a check that followed links would take its name for
  // free.
  if (!test::MakeLink(folder.Path() + "nowhere", folder.Path() + "dangling.doc")) GTEST_SKIP() << test::kNoLinksReason;
  // The last target is the source itself: moving a file onto its own name is refused too. The
  // source must survive each refusal, as the next round uses it again.
  for (const char* target : {"taken.doc", "folder.doc", "dangling.doc", "a.doc"}) {
    EXPECT_EQ(MoveFileNoReplace(from, folder.Path() + target), std::errc::file_exists) << target;
    EXPECT_EQ(ReadFile(from), "mine") << target;
  }
  EXPECT_EQ(ReadFile(folder.Path() + "taken.doc"), "theirs");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "folder.doc"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + "dangling.doc"));
}

TEST(MoveFileNoReplace, FailsForAMissingSourceOrAnUnusableName) {
  test::TempFolder folder;
  EXPECT_EQ(MoveFileNoReplace(folder.Path() + "missing.doc", folder.Path() + "b.doc"),
            std::errc::no_such_file_or_directory);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "b.doc"));

  const std::string from = folder.Write("a.doc", "mine");
  // The explicit length keeps the zero byte in the string. Passed on as a C string, the name would
  // end at "b.doc" and the file would land there.
  EXPECT_EQ(MoveFileNoReplace(from, folder.Path() + std::string("b.doc\0x", 7)), std::errc::invalid_argument);
  EXPECT_EQ(MoveFileNoReplace(from, ""), std::errc::invalid_argument);
  EXPECT_EQ(MoveFileNoReplace(from, folder.Path() + "no-such-folder/b.doc"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(ReadFile(from), "mine");
  // One entry left means that none of the failed moves created anything beside a.doc.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(MoveFileNoReplaceAt, MovesWithinTheOpenFolderWhereverItsPathLeadsNow) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path() + "real");
  folder.Write("real/a.doc", "mine");
  if (!test::MakeLink(folder.Path() + "real", folder.Path() + "link")) GTEST_SKIP() << test::kNoLinksReason;
  const TFolderHandle opened = OpenThrough(folder.Path() + "link");
  ASSERT_NE(opened, kNoFolder);
  // The link now leads elsewhere; the move still happens in the folder that was opened.
  std::filesystem::remove(folder.Path() + "link");
  std::filesystem::create_directory(folder.Path() + "link");
  folder.Write("link/a.doc", "theirs");
  EXPECT_EQ(MoveFileNoReplaceAt(opened, "a.doc", "b.doc"), std::error_code());
  // Only the opened folder holds a c.doc, so file_exists below shows that the target name is
  // looked up there too, not just the source.
  folder.Write("real/c.doc", "other");
  EXPECT_EQ(MoveFileNoReplaceAt(opened, "b.doc", "c.doc"), std::errc::file_exists);
  CloseFolder(opened);
  EXPECT_EQ(ReadFile(folder.Path() + "real/b.doc"), "mine");
  EXPECT_EQ(ReadFile(folder.Path() + "link/a.doc"), "theirs");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "link/b.doc"));
}

}  // namespace
}  // namespace quorvane
