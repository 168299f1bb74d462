#include "platform/file_move.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using test::ReadFile;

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
  std::filesystem::create_symlink(folder.Path() + "nowhere", folder.Path() + "dangling.doc");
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
  EXPECT_EQ(MoveFileNoReplace(from, folder.Path() + std::string("b.doc\0x", 7)), std::errc::invalid_argument);
  EXPECT_EQ(MoveFileNoReplace(from, ""), std::errc::invalid_argument);
  EXPECT_EQ(MoveFileNoReplace(from, folder.Path() + "no-such-folder/b.doc"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(ReadFile(from), "mine");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(MoveFileNoReplaceAt, MovesWithinTheOpenFolderWhereverItsPathLeadsNow) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path() + "real");
  folder.Write("real/a.doc", "mine");
  std::filesystem::create_directory_symlink(folder.Path() + "real", folder.Path() + "link");
  const int opened = open((folder.Path() + "link").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(opened, 0);
  // The link now leads elsewhere; the move still happens in the folder that was opened.
  std::filesystem::remove(folder.Path() + "link");
  std::filesystem::create_directory(folder.Path() + "link");
  folder.Write("link/a.doc", "theirs");
  EXPECT_EQ(MoveFileNoReplaceAt(opened, "a.doc", "b.doc"), std::error_code());
  folder.Write("real/c.doc", "other");
  EXPECT_EQ(MoveFileNoReplaceAt(opened, "b.doc", "c.doc"), std::errc::file_exists);
  close(opened);
  EXPECT_EQ(ReadFile(folder.Path() + "real/b.doc"), "mine");
  EXPECT_EQ(ReadFile(folder.Path() + "link/a.doc"), "theirs");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "link/b.doc"));
}

}  // namespace
}  // namespace quorvane
