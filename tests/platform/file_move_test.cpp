/*
 * Renames files in a temporary folder and checks that a move either succeeds completely or changes
 * nothing. Each refusal is followed by a look at the source and at whatever held the target name,
 * because a false result alone would not show that both survived.
 */
#include "platform/file_move.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using test::ReadFile;

TEST(MoveFileNoReplace, MovesTheFileToAFreeName) {
  test::TempFolder folder;
  const std::string from = folder.Write("a.doc", "content");
  ASSERT_TRUE(MoveFileNoReplace(from, folder.Path() + "b.doc"));
  EXPECT_FALSE(std::filesystem::exists(from));
  EXPECT_EQ(ReadFile(folder.Path() + "b.doc"), "content");
}

TEST(MoveFileNoReplace, NeverReplacesWhatTheNewNameHolds) {
  test::TempFolder folder;
  const std::string from = folder.Write("a.doc", "mine");
  folder.Write("taken.doc", "theirs");
  std::filesystem::create_directory(folder.Path() + "folder.doc");
  // The link points to nothing, so a check that follows links would call this name free.
  std::filesystem::create_symlink(folder.Path() + "nowhere", folder.Path() + "dangling.doc");
  // The last target is the source itself, which counts as taken like any other name.
  for (const char* target : {"taken.doc", "folder.doc", "dangling.doc", "a.doc"}) {
    // Cleared each time, so that EEXIST left by the previous target cannot satisfy the check.
    errno = 0;
    EXPECT_FALSE(MoveFileNoReplace(from, folder.Path() + target)) << target;
    EXPECT_EQ(errno, EEXIST) << target;
    EXPECT_EQ(ReadFile(from), "mine") << target;
  }
  EXPECT_EQ(ReadFile(folder.Path() + "taken.doc"), "theirs");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "folder.doc"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + "dangling.doc"));
}

TEST(MoveFileNoReplace, FailsForAMissingSourceOrAnUnusableName) {
  test::TempFolder folder;
  EXPECT_FALSE(MoveFileNoReplace(folder.Path() + "missing.doc", folder.Path() + "b.doc"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "b.doc"));

  const std::string from = folder.Write("a.doc", "mine");
  // The length 7 keeps the zero byte in the name. Passed on as a C string it would end at b.doc,
  // and the file would land under a name nobody asked for.
  EXPECT_FALSE(MoveFileNoReplace(from, folder.Path() + std::string("b.doc\0x", 7)));
  EXPECT_FALSE(MoveFileNoReplace(from, ""));
  EXPECT_FALSE(MoveFileNoReplace(from, folder.Path() + "no-such-folder/b.doc"));
  EXPECT_EQ(ReadFile(from), "mine");
  // One entry means that only a.doc is left, so no failed move created anything.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace quorvane
