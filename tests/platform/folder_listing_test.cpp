#include "platform/folder_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "tests/support/links.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Paths(const std::vector<TListedPath>& listed) {
  std::vector<std::string> paths;
  for (const TListedPath& path : listed) paths.push_back(path.path + (path.listingError ? " !" : ""));
  return paths;
}

// A path of the folder's files as the listing spells it: the host's separator between names.
std::string Listed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = kPathSeparator;
  }
  return path;
}

TEST(FolderListing, GivesTheFilesDepthFirstInByteOrderAndLinksToFoldersAsThemselves) {
  test::TempFolder folder;
  const std::string r = folder.Path();
  fs::create_directories(r + "top/sub");
  for (const char* name : {"top/b.doc", "top/A.doc", "top/sub/a.doc"}) folder.Write(name, "");
  if (!test::MakeLink(r + "top", r + "top/sub/loop")) GTEST_SKIP() << test::kNoLinksReason;
  const std::vector<std::string> expected = {r + Listed("top/A.doc"), r + Listed("top/b.doc"),
                                             r + Listed("top/sub/a.doc"), r + Listed("top/sub/loop")};
  EXPECT_EQ(Paths(ListPaths({r + "top"}, true)), expected);
  EXPECT_EQ(Paths(ListPaths({r + "top", r + "top/b.doc"}, false)),
            (std::vector<std::string>{r + "top", r + "top/b.doc"}));
  EXPECT_EQ(Paths(ListPaths({r + "gone"}, true)), std::vector<std::string>{r + "gone"}) << "left to the reader";
}

// Folders deeper than the system's longest path are walked through their handles: a document down
// there is listed with the reason it cannot be read by its path, never passed over, and the walk
// comes back up to list what follows.
TEST(FolderListing, ADocumentDeeperThanTheLongestPathIsListedWithItsReason) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows walks by paths, which it takes far longer than any folder is deep";
#else
  test::TempFolder folder;
  const std::string r = folder.Path();
  const std::string component(200, 'd');
  std::string deep = r + "top";
  fs::create_directory(deep);
  int handle = open(deep.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(handle, 0);
  while (deep.size() < PATH_MAX) {
    ASSERT_EQ(mkdirat(handle, component.c_str(), 0700), 0);
    const int next = openat(handle, component.c_str(), O_RDONLY | O_DIRECTORY);
    close(handle);
    ASSERT_GE(handle = next, 0);
    deep += "/" + component;
  }
  const int document = openat(handle, "deep.doc", O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(document, 0);
  close(document);
  close(handle);
  folder.Write("top/e.doc", "");  // after the deep folder in byte order
  const std::vector<TListedPath> listed = ListPaths({r + "top"}, true);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].path, deep + "/deep.doc");
  EXPECT_EQ(listed[0].listingError,
            "its path is longer than the system's limit of " + std::to_string(PATH_MAX) + " bytes");
  EXPECT_EQ(listed[1].path, r + "top/e.doc");
  EXPECT_FALSE(listed[1].listingError);
  // The test folder's own removal cannot reach that deep either.
  fs::rename(r + "top/" + component, r + "deep");
  for (std::string inner = r + "deep"; fs::exists(inner + "/" + component);) {
    fs::rename(inner + "/" + component, r + "next");
    fs::remove_all(inner);
    fs::rename(r + "next", inner);
  }
#endif
}

// A folder mounted inside itself holds itself: walking it again would never end, or end only at the
// system's longest path after listing its files thousands of times. The mount is made in a process
// of its own with a mount namespace of its own, so nothing outside the test ever sees it.
TEST(FolderListing, AFolderMountedInsideItselfIsWalkedOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "no bind mounts or fork on Windows: a folder reached again is a junction or mount point, "
                  "a reparse point, which the walk never enters (the test above)";
#else
  test::TempFolder folder;
  const std::string r = folder.Path();
  fs::create_directories(r + "top/inner");
  folder.Write("top/a.doc", "");
  constexpr int kCannotMount = 77;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount((r + "top").c_str(), (r + "top/inner").c_str(), nullptr, MS_BIND, nullptr) != 0)
      _exit(kCannotMount);
    const std::vector<std::string> expected = {r + "top/a.doc", r + "top/inner !"};
    _exit(Paths(ListPaths({r + "top"}, true)) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no mount namespace for this test";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the mounted folder was walked again, or listed wrongly";
#endif
}

}  // namespace
}  // namespace quorvane
