// Filling the window's file list with many documents and generating their names, through the same
// rows the window's commands use; the documents' properties come from a stand-in reader so that
// only the list view and the naming are measured. Includes the repaint after each command.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/form1.h"
#include "app/list_view_rows.h"
#include "controls/list_view.h"
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "window_rows_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

void BM_WindowAddAndGenerate(benchmark::State& state) {
  Application();
  const test::TempFolder folder;
  std::vector<std::string> paths;
  for (int i = 0; i < state.range(0); ++i) paths.push_back(folder.Path() + "doc" + std::to_string(i) + ".doc");
  const TDocumentReader reader = [](const std::string&, TSummaryInformation& info) {
    info.Title = "Memo";
    return TDocumentVerdict::Qualifies;
  };
  TNamingSettings settings;
  settings.Labels = {"Title"};
  TForm1 form;
  form.show();
  for (auto _ : state) {
    {
      TListViewRows rows(*form.lvFiles);
      AddDocuments(rows, paths, reader);
    }
    QCoreApplication::processEvents();
    {
      TListViewRows rows(*form.lvFiles);
      GenerateNewNames(rows, settings, reader, FileExists);
    }
    QCoreApplication::processEvents();
    state.PauseTiming();
    form.lvFiles->Items().Clear();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WindowAddAndGenerate)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
