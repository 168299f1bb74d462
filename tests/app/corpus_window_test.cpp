// The window on folders of real documents from public test suites, many of them broken on purpose:
// each command goes through the whole folder in one go with at most one box.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <map>

#include "app/status_line.h"
#include "controls/button.h"
#include "controls/list_view.h"
#include "tests/app/window_fixture.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// Every file below `folder` with its size, by path relative to it.
std::map<std::string, std::uintmax_t> Listing(const fs::path& folder) {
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
  const TempFolder copy;
  const fs::path root = fs::path(copy.Path()) / "Documents";
  fs::create_directories(root);
  fs::copy(*compound, root / "compound", fs::copy_options::recursive);
  fs::copy(*packages, root / "packages", fs::copy_options::recursive);
  const auto before = Listing(root);

  form->cbFolders->setChecked(true);
  DropOn(form->lvFiles->Widget(), {QString::fromStdString(root.string())});
  const std::size_t rows = Rows().size();
  EXPECT_GT(rows, 200u) << form->StatusLine->Text().toStdString();
  EXPECT_LE(boxes.size(), 1u);
  std::printf("%zu files: %s\n", before.size(), form->StatusLine->Text().toStdString().c_str());

  ChooseFields({"Title", "Author"});
  form->cbKeepUnnamed->setChecked(true);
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
  EXPECT_EQ(Listing(root), before) << "every document has its old name again";
  EXPECT_EQ(Rows().size(), rows);
}

}  // namespace
}  // namespace quorvane::test
