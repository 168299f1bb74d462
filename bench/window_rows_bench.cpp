// Filling the window's file list with many documents and generating their names, through the same
// rows the window's commands use; the documents' properties come from a stand-in reader so that
// only the list view and the naming are measured. Includes the repaint after each command. And the
// window's whole Add of a real folder of 20,000 documents, some of them damaged, against the same
// folder with none damaged.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <filesystem>
#include <map>
#include <memory>

#include "app/form1.h"
#include "app/list_view_rows.h"
#include "controls/form_drop_files.h"
#include "controls/list_view.h"
#include "controls/message_box.h"
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "tests/support/compound_file_writer.h"
#include "tests/support/property_set_builder.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"

namespace quorvane {
namespace {

using test::PropertySetBuilder;

using test::TypedLpstr;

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

constexpr int kFolderDocuments = 20000;

// A compound file whose header names a sector size no reader can follow.
std::string BrokenDocument() {
  TCompoundFileWriter writer;
  writer.AddStream(u"\x05SummaryInformation", PropertySetBuilder().Add(2, TypedLpstr("Broken")).Build());
  TCompoundFile file = writer.Build();
  file.PutU16(30, 20);  // sector shift
  return std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
}

// A folder of kFolderDocuments small documents under the name order's folders of 1,000 each, of
// which every `damagedEvery`-th is damaged (none for 0). Written once per kind.
const test::TempFolder& DocumentFolder(int damagedEvery) {
  static std::map<int, std::unique_ptr<test::TempFolder>> folders;
  std::unique_ptr<test::TempFolder>& folder = folders[damagedEvery];
  if (folder) return *folder;
  folder = std::make_unique<test::TempFolder>();
  const std::string good = test::SummaryDocument("Memo"), broken = BrokenDocument();
  for (int i = 0; i < kFolderDocuments; ++i) {
    const std::string sub = "part" + std::to_string(i / 1000);
    if (i % 1000 == 0) std::filesystem::create_directory(folder->Path() + sub);
    const bool damaged = damagedEvery > 0 && i % damagedEvery == damagedEvery - 1;
    folder->Write(sub + "/doc" + std::to_string(i) + ".doc", damaged ? broken : good);
  }
  ::sync();
  return *folder;
}

// The window's Add of the folder dropped on it, with "Add the documents in folders" on: listing,
// reading every document, the rows, the status line and the one box of the unreadable ones.
// Argument: one document in how many is damaged (0: none).
void BM_WindowAddFolder(benchmark::State& state) {
  Application();
  const int damagedEvery = static_cast<int>(state.range(0));
  const test::TempFolder& folder = DocumentFolder(damagedEvery);
  const int damaged = damagedEvery > 0 ? kFolderDocuments / damagedEvery : 0;
  std::size_t boxes = 0;
  SetMessageBoxFunction([&boxes](const TMessageBoxRequest&) {
    ++boxes;
    return 0;
  });
  TForm1 form;
  form.cbFolders->setChecked(true);
  form.show();
  const QStringList dropped = {QString::fromStdString(folder.Path())};
  for (auto _ : state) {
    boxes = 0;
    form.pDropFiles->DropFiles(dropped);
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (form.lvFiles->Items().Count() != kFolderDocuments - damaged || boxes != (damaged > 0 ? 1u : 0u))
      state.SkipWithError("the list does not hold every good document, or not one box was shown");
    form.lvFiles->Items().Clear();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  SetMessageBoxFunction(nullptr);
  state.SetItemsProcessed(state.iterations() * kFolderDocuments);
  state.counters["rows"] = kFolderDocuments - damaged;
  state.counters["damaged"] = damaged;
}
BENCHMARK(BM_WindowAddFolder)->ArgName("damaged_every")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane
