// How long the rename list takes to fill and to update when it holds many rows.
#include "controls/list_view.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace quorvane {
namespace {

// Appends to whatever the view already holds, so callers clear it first. The rows go in between
// BeginUpdate and EndUpdate as one batch.
void FillRows(TListView& view, int rows) {
  view.Items().BeginUpdate();
  for (int i = 0; i < rows; ++i) {
    TListItem* item = view.Items().Add();
    item->SetCaption("C:\\Documents\\Reports\\");
    item->AddSubItem("report " + std::to_string(i) + ".doc");
    // The empty second sub-item holds the place at index 1 that BM_SetEveryNewName fills later.
    item->AddSubItem("");
  }
  view.Items().EndUpdate();
}

// Both benchmarks share this one view, built on the first call; that must come after main has made
// the QApplication, which widgets need.
TListView& ShownView() {
  static TListView view(nullptr);
  view.Widget()->resize(600, 400);
  view.Widget()->show();
  return view;
}

void BM_FillRows(benchmark::State& state) {
  TListView& view = ShownView();
  for (auto _ : state) {
    view.Items().Clear();
    FillRows(view, static_cast<int>(state.range(0)));
    QApplication::processEvents();  // the layout and painting that follow the update
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillRows)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SetEveryNewName(benchmark::State& state) {
  TListView& view = ShownView();
  view.Items().Clear();
  // Filled before the loop, so that only changing the texts and repainting are timed.
  FillRows(view, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    view.Items().BeginUpdate();
    for (int i = 0; i < view.Items().Count(); ++i)
      view.Items().Item(i)->SetSubItem(1, "Title_" + std::to_string(i) + ".doc");
    view.Items().EndUpdate();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetEveryNewName)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
  // Must come before the QApplication is constructed, since that is when Qt picks its platform; a
  // value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
