/*
 * Holds GenerateNewNames to a slow reference and to a limit on disk tests. FakeDocuments stands in
 * for both the document reader and the disk, so no real files are touched. The first test runs
 * random lists through GenerateByPlainLoop and GenerateNewNames side by side and wants identical
 * rows after each pass. The second counts how often the disk is asked when thousands of rows share
 * one title.
 */
#include "naming/planned_names_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "tests/naming/plain_numbering.h"

namespace quorvane {
namespace {

// The documents behind the rows: each path's title, or no entry when it does not qualify.
struct FakeDocuments {
  std::map<std::string, std::string> titles;
  std::set<std::string> files;

  // The returned function holds a pointer to this object, so the object must outlive it. For a
  // path without a title, info is left untouched.
  TDocumentReader Reader() const {
    return [this](const std::string& path, TSummaryInformation& info) {
      const auto found = titles.find(path);
      if (found == titles.end()) return TDocumentVerdict::NotADocument;
      info.Clear();
      info.Title = found->second;
      return TDocumentVerdict::Qualifies;
    };
  }
  TFileExistsTest Disk() const {
    return [this](const std::string& path) { return files.contains(path); };
  }
};

// Generation in its plainest form: every row numbered by trying each N against the disk and every
// other row, its own name and its own document's file not counting against it.
void GenerateByPlainLoop(TRenameRowVector& rows, const TNamingSettings& settings, const FakeDocuments& docs) {
  TSummaryInformation info;
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    const std::string source = rows.Path(row) + rows.OriginalFilename(row);
    if (docs.Reader()(source, info) != TDocumentVerdict::Qualifies) continue;
    // Cleared first so that the row's old name does not block its own number; otherwise a second
    // pass would move "Memo_1.doc" on to another number. Rows that do not qualify were skipped
    // above and keep their old names.
    rows.SetNewFilename(row, "");
    const TFileExistsTest othersOnDisk = [&](const std::string& path) {
      return path != source && docs.files.contains(path);
    };
    rows.SetNewFilename(row, BuildNewName(source, settings, info, rows, othersOnDisk) + ExtractFileExt(source));
  }
}

template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

std::string RandomDelimiter(std::mt19937& random) {
  // Digits and separators in the delimiter make different stems share candidates.
  static const std::vector<char> kCharacters = {'_', '-', '1', '/', ' '};
  std::string delimiter;
  for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i) delimiter += Pick(random, kCharacters);
  return delimiter;
}

TEST(PlannedNamesIndex, GivesThePlainLoopsNamesOverManyRandomPasses) {
  const std::vector<std::string> folders = {"/a/", "/b/", "/a/Memo/"};
  // Chosen to collide: with an empty delimiter, "Memo" numbered 12 and "Memo1" numbered 2 both
  // give "Memo12". "Memo/1" under "/a/" lands in "/a/Memo/", which is also a folder of its own.
  const std::vector<std::string> titles = {"Memo", "Memo1", "Memo_1", "Memo_", "", "Untitled", "1", "Memo/1"};
  const std::vector<std::string> extensions = {".doc", ".xls", ""};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    auto number = [&](int high) { return std::uniform_int_distribution<int>(1, high)(random); };

    FakeDocuments docs;
    TRenameRowVector rows;
    const int rowCount = number(40);
    for (int i = 0; i < rowCount; ++i) {
      if (i > 0 && chance(0.1)) {  // the same document twice
        rows.Rows.push_back(Pick(random, rows.Rows));
        continue;
      }
      const std::string folder = Pick(random, folders);
      const std::string extension = Pick(random, extensions);
      const std::string& title = Pick(random, titles);
      std::string original = "f" + std::to_string(i) + extension;
      // A document already renamed to a numbered name: its own file must not count against it.
      if (chance(0.2) && title.find('/') == std::string::npos) {
        original = title + "_" + std::to_string(number(6)) + extension;
        docs.files.insert(folder + original);
      }
      // About one document in ten gets no title and so does not qualify, yet any planned name its
      // row holds still counts as taken.
      if (chance(0.9)) docs.titles[folder + original] = title;
      std::string planned;
      if (chance(0.3)) planned = title + RandomDelimiter(random) + std::to_string(number(6)) + extension;
      rows.Rows.push_back({folder, original, planned});
    }
    for (int i = number(30); i > 0; --i) {
      docs.files.insert(Pick(random, folders) + Pick(random, titles) + RandomDelimiter(random) +
                        std::to_string(number(8)) + Pick(random, extensions));
    }

    TRenameRowVector expected = rows;
    // Both lists carry their names into the next pass, where delimiter and prefix may change, so
    // names left from earlier settings are in the way too.
    for (int pass = number(4); pass > 0; --pass) {
      TNamingSettings settings;
      settings.Labels = {"Title"};
      settings.Delimiter = RandomDelimiter(random);
      settings.AutoIncrement = chance(0.9);
      if (chance(0.2)) settings.Prefix = "Memo";
      GenerateByPlainLoop(expected, settings, docs);
      GenerateNewNames(rows, settings, docs.Reader(), docs.Disk());
      // Stops at the first difference, since later passes would only build on it. The seed in the
      // message repeats the case.
      ASSERT_EQ(rows.Rows, expected.Rows) << "seed " << seed << ", delimiter '" << settings.Delimiter << "'";
    }
  }
}

TEST(PlannedNamesIndex, PassesOverRowsSharingATitleTestTheDiskAboutOncePerRow) {
  constexpr int kRows = 3000;
  FakeDocuments docs;
  TRenameRowVector rows;
  for (int i = 0; i < kRows; ++i) {
    const std::string original = "f" + std::to_string(i) + ".doc";
    docs.titles["/a/" + original] = "Memo";
    rows.Append("/a/", original, "");
  }
  // Takes the even numbers 2 to 200, so the search must step over gaps.
  for (int i = 1; i <= 100; ++i) docs.files.insert("/a/Memo_" + std::to_string(2 * i) + ".doc");
  std::size_t diskTests = 0;
  const TFileExistsTest countingDisk = [&](const std::string& path) {
    ++diskTests;
    return docs.files.contains(path);
  };
  TNamingSettings settings;
  settings.Labels = {"Title"};
  for (int pass = 1; pass <= 2; ++pass) {
    diskTests = 0;
    GenerateNewNames(rows, settings, docs.Reader(), countingDisk);
    // The limit is 6200 tests for 3000 rows. Trying every number from 1 for each row would need
    // millions, as the last row alone would take 3100.
    EXPECT_LE(diskTests, 2 * kRows + 200) << "pass " << pass;
  }
  // The first pass took 1, 3, ..., 199 and 201 to 3100; the second gives each row the same again.
  EXPECT_EQ(rows.Rows[0].NewFilename, "Memo_1.doc");
  EXPECT_EQ(rows.Rows[1].NewFilename, "Memo_3.doc");
  // The first 100 rows use up the odd numbers to 199; the other 2900 run on from 201, and 201 +
  // 2899 is 3100.
  EXPECT_EQ(rows.Rows[kRows - 1].NewFilename, "Memo_3100.doc");
}

}  // namespace
}  // namespace quorvane
