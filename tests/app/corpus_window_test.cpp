// The window on folders of real documents from public test suites, many of them broken on purpose:
// each command goes through the whole folder in one go with at most one box.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <filesystem>
#include <map>

#include "app/status_line.h"
#include "controls/button.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "naming/heading_field.h"
#include "naming/rename_commands.h"
#include "platform/file_paths.h"
#include "summary/summary_reader.h"
#include "tests/app/window_fixture.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// Every file below `folder` with its size, by path relative to it.
std::map<std::string, std::uintmax_t> Listing(const fs::path& folder) {
  // Two listings of one folder can be compared with ==: the map sorts by path, so the order in
  // which the iterator walks does not matter. Folders themselves are left out; a moved or renamed
  // file shows as a missing and an added key.
  std::map<std::string, std::uintmax_t> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = entry.file_size();
  }
  return files;
}

TEST_F(WindowTest, RealFoldersAreAddedNamedRenamedAndUndoneWithAtMostOneBoxPerCommand) {
  const auto compound = CorpusDir();
  const auto packages = PackageCorpusDir();
  if (!compound || !packages) GTEST_SKIP() << "the shared corpora are absent";
  // The commands below rename files on disk, so they work on a copy and the shared corpora keep
  // their names.
  const TempFolder copy;
  const fs::path root = fs::path(copy.Path()) / "Documents";
  fs::create_directories(root);
  fs::copy(*compound, root / "compound", fs::copy_options::recursive);
  fs::copy(*packages, root / "packages", fs::copy_options::recursive);
  // Taken before the first command, as the state that the undo at the end has to bring back.
  const auto before = Listing(root);

  form->cbFolders->setChecked(true);
  DropOn(form->lvFiles->Widget(), {QString::fromStdString(root.string())});
  const std::size_t rows = Rows().size();
  EXPECT_GT(rows, 200u) << form->StatusLine->Text().toStdString();
  EXPECT_LE(boxes.size(), 1u);
  std::printf("%zu files: %s\n", before.size(), form->StatusLine->Text().toStdString().c_str());

  ChooseFields({"Title", "Author"});
  form->cbKeepUnnamed->setChecked(true);
  // The second press names rows that already have new names. Boxes are cleared before each press,
  // so the limit of one holds for each press and not for both together.
  for (int press = 0; press < 2; ++press) {
    boxes.clear();
    Click(form->Button3);
    EXPECT_LE(boxes.size(), 1u);
  }
  std::printf("%s\n", form->StatusLine->Text().toStdString().c_str());

  boxes.clear();
  boxAnswers = {1};  // Skip All
  Click(form->btRename);
  EXPECT_LE(boxes.size(), 1u);
  std::printf("%s\n", form->StatusLine->Text().toStdString().c_str());
  boxes.clear();
  Click(form->btRename);
  EXPECT_TRUE(boxes.empty()) << "the second rename has nothing to do";

  Click(form->btUndoRename);
  EXPECT_TRUE(boxes.empty());
  // The comparison covers paths and sizes, so a document left under its new name or lost on the
  // way would fail it. The rows stay in the list: undo changes names, not the list's length.
  EXPECT_EQ(Listing(root), before) << "every document has its old name again";
  EXPECT_EQ(Rows().size(), rows);
}

// With "Title | Heading" and numbers only where taken, the window names a folder of all three
// corpora as the naming commands do on one thread (which plan_corpus_test.py holds to the rules).
TEST_F(WindowTest, RealFoldersGetTheNamesOfTheNamingCommandsWithTitleOrHeading) {
  const auto compound = CorpusDir();
  const auto packages = PackageCorpusDir();
  const auto pdfs = SharedDir("corpus-pdf", "QUORVANE_PDF_CORPUS");
  if (!compound || !packages || !pdfs) GTEST_SKIP() << "the shared corpora are absent";
  const TempFolder copy;
  const fs::path root = fs::path(copy.Path()) / "Documents";
  fs::create_directories(root);
  // The first element spells out std::pair because the list's type is deduced from it; the other
  // two are bare braces and take that type.
  for (const auto& [corpus, name] : {std::pair{*compound, "compound"}, {*packages, "packages"}, {*pdfs, "pdfs"}})
    fs::copy(corpus, root / name, fs::copy_options::recursive);

  form->cbFolders->setChecked(true);
  DropOn(form->lvFiles->Widget(), {QString::fromStdString(root.string())});
  ChooseFields({"Title"});
  // The menu's alternatives are for the current item, so Title is made current before aboutToShow
  // is emitted and the actions are read.
  form->lbFilenameFields->List().setCurrentRow(0);
  emit form->pmAlternatives->aboutToShow();
  for (QAction* action : form->pmAlternatives->actions()) {
    if (action->text() == QStringLiteral("Heading")) action->trigger();
  }
  form->cbNumberWhenTaken->setChecked(true);
  boxAnswers = {0};
  Click(form->Button3);
  const std::vector<RowTexts> shown = Rows();
  // With no rows the loop at the end would compare nothing and pass, so the test stops here
  // instead.
  ASSERT_GT(shown.size(), 1000u);

  // The rows go in with the window's folders, names and order, and with an empty new name. The
  // order matters because a number depends on which rows took the name before.
  TRenameRowVector expected;
  for (const RowTexts& row : shown) expected.Append(row[0], row[1], "");
  TNamingSettings settings;
  // These repeat the choices made in the window above. The other settings keep their defaults, as
  // the window's other controls were left alone.
  settings.Labels = {"Title | Heading"};
  settings.NumberWhenTaken = true;
  // Nothing has been renamed yet, so FileExists sees the same folder here as the window did when
  // it made its names.
  GenerateNewNames(expected, settings, WithHeadingWhenUsed(settings, ReadDocumentProperties), FileExists);
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i][2], expected.Rows[i].NewFilename) << shown[i][0] << shown[i][1];
}

}  // namespace
}  // namespace quorvane::test
