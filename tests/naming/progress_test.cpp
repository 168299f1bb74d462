// Long commands tell how far they have come, and the gate in front of the status line lets a
// report through only once per interval.
#include "naming/progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using Step = std::pair<std::size_t, std::size_t>;  // done, total

TEST(TProgressThrottle, PassesOnOneReportPerIntervalAndNoneBeforeTheFirstHasPassed) {
  using namespace std::chrono_literals;
  std::chrono::steady_clock::time_point now{};
  std::vector<Step> shown;
  TProgressThrottle throttle(
      100ms,
      [&](std::size_t done, std::size_t total) {
        shown.push_back({done, total});
      },
      [&] { return now; });
  // Time since the gate was made, at each report.
  const std::chrono::milliseconds times[] = {0ms, 50ms, 99ms, 100ms, 150ms, 199ms, 230ms, 329ms, 330ms, 1000ms};
  for (std::size_t i = 0; i < std::size(times); ++i) {
    now = std::chrono::steady_clock::time_point{} + times[i];
    throttle(i, 10);
  }
  EXPECT_EQ(shown, (std::vector<Step>{{3, 10}, {6, 10}, {8, 10}, {9, 10}}));
}

// The commands report before each path or row, so a listener always sees how many are through.
TEST(CommandProgress, EveryCommandCountsItsPathsOrRowsAsItGoes) {
  test::TempFolder folder;
  const std::vector<std::string> paths = {folder.Write("a.doc", "a"), folder.Write("b.txt", "b"),
                                          folder.Write("c.doc", "c")};
  std::vector<std::string> events;
  const TDocumentReader reader = [&](const std::string& path, TSummaryInformation& info) {
    events.push_back("read " + path.substr(path.size() - 5));
    info.Clear();
    info.Title = "T";
    return path.ends_with(".doc") ? TDocumentVerdict::Qualifies : TDocumentVerdict::NotADocument;
  };
  const TProgressHandler progress = [&](std::size_t done, std::size_t total) {
    events.push_back(std::to_string(done) + "/" + std::to_string(total));
  };

  TRenameRowVector rows;
  AddDocuments(rows, paths, reader, progress);
  // A path is read before it is taken, which is when it counts.
  EXPECT_EQ(events, (std::vector<std::string>{"read a.doc", "0/3", "read b.txt", "1/3", "read c.doc", "2/3"}));

  events.clear();
  TNamingSettings settings;
  settings.Labels = {"Title"};
  GenerateNewNames(rows, settings, reader, FileExists, progress);
  // A row's document is read before its name is made, which is when its row counts.
  EXPECT_EQ(events, (std::vector<std::string>{"read a.doc", "0/2", "read c.doc", "1/2"}));

  events.clear();
  rows.Append(folder.Path(), "none.doc", "");  // passed over, counted all the same
  RenameAll(
      rows,
      [&](const TRenameFailure&) {
        events.push_back("failed");
        return TFailureAnswer::Skip;
      },
      nullptr, progress);
  EXPECT_EQ(events, (std::vector<std::string>{"0/3", "1/3", "2/3"}));
  EXPECT_TRUE(FileExists(folder.Path() + "T_1.doc"));
  EXPECT_TRUE(FileExists(folder.Path() + "T_2.doc"));
}

}  // namespace
}  // namespace quorvane
