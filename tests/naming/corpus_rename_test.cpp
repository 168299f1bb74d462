// The whole road over real documents: copies of the shared corpus in one folder are added, named
// after their properties and renamed. No document may be lost or replaced on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "storage/structured_storage.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Each file below ends in one of three states: not taken as a row, renamed to its planned name, or
// reported and left alone. The checks compare bytes as well as names, because a rename that
// overwrote another document would still leave a file under the expected name.
TEST(CorpusRename, EveryDocumentEndsUnderItsPlannedNameOrReportedUnderItsOldOne) {
  const auto corpus = test::CorpusDir();
  if (!corpus) GTEST_SKIP() << "the shared corpus is absent";
  test::TempFolder folder;
  std::map<std::string, std::string> contents;  // copied name -> bytes
  for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
    if (!entry.is_regular_file() || entry.path().filename() == "MANIFEST.tsv") continue;
    // The running number keeps files of the same name from different subfolders apart in the one
    // flat folder. With two copies already made, the next .doc becomes c2.doc.
    const std::string name = "c" + std::to_string(contents.size()) + entry.path().extension().string();
    contents[name] = test::ReadFile(folder.Write(name, test::ReadFile(entry.path().string())));
  }
  // A nearly empty corpus would let the loops below pass without checking much.
  ASSERT_GT(contents.size(), 100u);

  // One command for the whole folder: a broken container is listed and the others still join.
  std::vector<std::string> paths;
  for (const auto& [name, bytes] : contents) paths.push_back(folder.Path() + name);
  TRenameRowVector rows;
  const TAddReport added = AddDocuments(rows, paths, ReadDocumentProperties);
  const std::size_t storageErrors = added.unreadable.size();
  // Each path must be counted once: as a row, as passed over, or as unreadable.
  EXPECT_EQ(added.added + added.passedOver.size() + storageErrors, contents.size());
  ASSERT_GT(rows.Count(), 50u);
  TNamingSettings settings;
  settings.Labels = {"Title", "Author", "Last Save DateTime"};
  GenerateNewNames(rows, settings, ReadDocumentProperties, FileExists);

  std::set<std::string> planned;
  for (const TRenameRow& row : rows.Rows) {
    // insert reports false for a name that is already in the set, so two rows sharing a name fail
    // here, before anything is renamed.
    EXPECT_TRUE(planned.insert(row.NewFilename).second) << "planned twice: " << row.NewFilename;
    EXPECT_EQ(ExtractFileExt(row.NewFilename), ExtractFileExt(row.OriginalFilename));
  }

  std::set<std::string> reported;
  // RenameAll is handed rows itself, so the checks afterwards go by this copy of the plan.
  const TRenameRowVector before = rows;
  RenameAll(rows, [&](const TRenameFailure& failure) {
    reported.insert(failure.oldPath);
    return TFailureAnswer::Skip;
  });
  for (const TRenameRow& row : before.Rows) {
    const std::string oldPath = row.Path + row.OriginalFilename;
    const std::string& bytes = contents.at(row.OriginalFilename);
    if (reported.contains(oldPath)) {
      // An invalid planned name is the one accepted reason for a report; a valid name that still
      // failed to rename fails the test.
      EXPECT_FALSE(IsValidNewFilename(row.NewFilename)) << row.NewFilename;
      EXPECT_EQ(test::ReadFile(oldPath), bytes) << oldPath;
    } else {
      EXPECT_FALSE(fs::exists(oldPath)) << oldPath;
      EXPECT_EQ(test::ReadFile(row.Path + row.NewFilename), bytes) << row.NewFilename;
    }
  }
  // A file replaced by another would lower this count, and a leftover temporary file would raise
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), static_cast<long>(contents.size()));
  std::printf("%zu files, %zu rows, %zu storage errors, %zu reported\n", contents.size(), rows.Count(), storageErrors,
              reported.size());
}

}  // namespace
}  // namespace quorvane
