// Naming 2,000 real documents of every kind by "Title | Heading": the window's "Generate New
// Filenames" and `quorvane-cli plan`, against `quorvane-cli props --heading` over the same files,
// which reads the same properties and headings on every processor. Generate should take at most
// 1.3 times as long as props. The documents are copies of the shared corpora, taken in turn until
// there are 2,000; without the corpora the benchmarks say so and measure nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/list_view_rows.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/message_box.h"
#include "naming/rename_commands.h"
#include "summary/summary_reader.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr int kDocuments = 2000;
constexpr const char* kCorpora[] = {"corpus", "corpus-packages", "corpus-pdf"};

QApplication& Application() {
  static int argc = 1;
  static char name[] = "generate_heading_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

// A folder of kDocuments copies of the corpora's files, made once; "" without the corpora.
const std::string& MixedFolder() {
  static const test::TempFolder folder;
  static const std::string path = [] {
    std::vector<fs::path> files;
    for (const char* corpus : kCorpora) {
      const auto dir = test::SharedDir(corpus, "QUORVANE_BENCH_NO_SUCH_VARIABLE");
      if (!dir) return std::string();
      for (const auto& entry : fs::recursive_directory_iterator(*dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    }
    for (int i = 0; i < kDocuments; ++i) {
      const fs::path& from = files[static_cast<std::size_t>(i) % files.size()];
      fs::copy_file(from, fs::path(folder.Path()) / (std::to_string(i) + "-" + from.filename().string()));
    }
    return folder.Path();
  }();
  return path;
}

// Runs quorvane-cli with these arguments, its output thrown away.
void RunCli(const std::vector<std::string>& arguments, benchmark::State& state) {
  std::vector<std::string> texts = {QUORVANE_CLI_PATH};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) state.SkipWithError("no CLI");
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(child, &status, 0);
}

void BM_PropsHeading(benchmark::State& state) {
  if (MixedFolder().empty()) return state.SkipWithError("the shared corpora are absent");
  for (auto _ : state) RunCli({"props", "--heading", "-r", MixedFolder()}, state);
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_PropsHeading)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlanTitleOrHeading(benchmark::State& state) {
  if (MixedFolder().empty()) return state.SkipWithError("the shared corpora are absent");
  for (auto _ : state) RunCli({"plan", "--keep-going", "--field", "Title|Heading", "-r", MixedFolder()}, state);
  state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_PlanTitleOrHeading)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's Generate on the documents it added, every heading read again each time.
void BM_WindowGenerateTitleOrHeading(benchmark::State& state) {
  if (MixedFolder().empty()) return state.SkipWithError("the shared corpora are absent");
  Application();
  SetMessageBoxFunction([](const TMessageBoxRequest&) { return 0; });
  TForm1 form;
  form.show();
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(MixedFolder())) paths.push_back(entry.path().string());
  {
    TListViewRows rows(*form.lvFiles);
    AddDocuments(rows, paths, ReadDocumentProperties);
  }
  form.lbFilenameFields->Items().Add("Title | Heading");
  for (auto _ : state) {
    form.Button3Click(&form);
    QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * form.lvFiles->Items().Count());
  SetMessageBoxFunction(nullptr);
}
BENCHMARK(BM_WindowGenerateTitleOrHeading)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane
