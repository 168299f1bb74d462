// The window as it starts: its controls with their places, texts and starting values, its caption
// and limits, how the controls follow the window's size, and the two handlers that are no commands.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "controls/anchors.h"
#include "controls/button.h"
#include "controls/image.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "summary/summary_information.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// The window's inside as the form describes it; it starts 601 x 537.
constexpr int kDesignWidth = 593;
// Growth is reckoned from this size and not from the size at the start: at 601 x 537 the controls
// have already moved or grown by 8 and 34 pixels.
constexpr int kDesignHeight = 503;
// The options' height: the frame stays as tall whatever the window's size.
constexpr int kOptionsHeight = 256;

// What one control's place should be at any window size: its rectangle at the design size, the
// edges it is tied to, and whether its parent grows along with the window.
struct Placement {
  const char* name;
  const char* parent;
  QRect design;  // as the form describes it
  TAnchors anchors;
  // How much the parent grows with the window along each axis: 1 for the panels that fill or span
  // the window, 0 for those of fixed size.
  int growsWide, growsHigh;
};

// An anchor keeps the distance to that edge of the parent. Tied to two opposite edges a control
// stretches; tied to the right or bottom alone it moves; tied to the left or top alone it stays.
constexpr TAnchors kTopLeft = akLeft | akTop;
constexpr TAnchors kAll = akLeft | akTop | akRight | akBottom;
constexpr TAnchors kRightBottom = akRight | akBottom;

// The rectangles are relative to the named parent, not to the window. Panel2 grows wide but not
// high, so its buttons keep their top at 8 although they are tied to the bottom. The check boxes
// are left out, because their width depends on the font.
const Placement kPlacements[] = {
    {"Image1", "Panel4", {440, 12, 138, 37}, akTop | akRight, 1, 0},
    {"lvFiles", "Panel3", {16, 24, 566, 101}, kAll, 1, 1},
    {"lblStatus", "Panel3", {16, 139, 397, 13}, akLeft | akRight | akBottom, 1, 1},
    {"Button1", "Panel3", {421, 133, 75, 25}, kRightBottom, 1, 1},
    {"Button4", "Panel3", {509, 133, 75, 25}, kRightBottom, 1, 1},
    {"lbFields", "GroupBox1", {16, 48, 145, 137}, kTopLeft, 1, 0},
    {"btMovelr", "GroupBox1", {176, 68, 45, 21}, kTopLeft, 1, 0},
    {"btMoverl", "GroupBox1", {176, 96, 45, 21}, kTopLeft, 1, 0},
    {"lbFilenameFields", "GroupBox1", {232, 48, 145, 141}, kTopLeft, 1, 0},
    {"edPrefix", "GroupBox1", {432, 44, 121, 21}, kTopLeft, 1, 0},
    {"edSuffix", "GroupBox1", {432, 72, 121, 21}, kTopLeft, 1, 0},
    {"edDelimiter", "GroupBox1", {432, 100, 37, 21}, kTopLeft, 1, 0},
    {"seMaxLength", "GroupBox1", {488, 188, 42, 21}, kTopLeft, 1, 0},
    {"Button3", "Panel2", {186, 8, 136, 25}, kRightBottom, 1, 0},
    {"btRename", "Panel2", {327, 8, 75, 25}, kRightBottom, 1, 0},
    {"btUndoRename", "Panel2", {407, 8, 85, 25}, kRightBottom, 1, 0},
    {"Button2", "Panel2", {505, 8, 75, 25}, kRightBottom, 1, 0},
};

// Where an anchored control stands once its parent has grown by (dx, dy).
QRect Anchored(const Placement& p, int dx, int dy) {
  // The growth may be negative, and the control then shrinks or moves back by the same rule.
  QRect r = p.design;
  // With dx = 8, lvFiles is tied to both sides and widens from 566 to 574, while Button1 is tied
  // to the right alone and moves from 421 to 429.
  if (p.anchors & akRight) (p.anchors & akLeft) ? r.setWidth(r.width() + dx) : r.translate(dx, 0);
  // With dy = 34, lvFiles grows from 101 to 135 in height, while lblStatus is tied to the bottom
  // without the top and moves from 139 to 173.
  if (p.anchors & akBottom) (p.anchors & akTop) ? r.setHeight(r.height() + dy) : r.translate(0, dy);
  return r;
}

// The search goes through all levels below the window, so a control inside a panel inside another
// panel is found by its name. The result is null when no child has both that name and that type.
template <typename T = QWidget>
T* Child(QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// Checks the panels that the other controls are measured against. Panel4, Panel1 and Panel2 divide
// the window from top to bottom; Panel3 and GroupBox1 divide Panel1 and are therefore placed from
// its top-left corner.
void ExpectPanels(QWidget& window, int width, int height) {
  // The top and bottom panels keep their 45 and 41 pixels and the middle takes the rest. At height
  // 537 that is 451, of which the options take 256 and Panel3 is left with 195. At the minimum
  // height of 476 it is 390, which leaves 134 for Panel3.
  const int middle = height - 45 - 41;
  EXPECT_EQ(Child(window, "Panel4")->geometry(), QRect(0, 0, width, 45));
  EXPECT_EQ(Child(window, "Panel1")->geometry(), QRect(0, 45, width, middle));
  EXPECT_EQ(Child(window, "Panel2")->geometry(), QRect(0, height - 41, width, 41));
  EXPECT_EQ(Child(window, "Panel3")->geometry(), QRect(0, 0, width, middle - kOptionsHeight));
  EXPECT_EQ(Child(window, "GroupBox1")->geometry(), QRect(0, middle - kOptionsHeight, width, kOptionsHeight));
}

void ExpectPlacements(QWidget& window) {
  // At the minimum height, dy is 476 - 503 = -27, and the file list shrinks from 101 to 74.
  const int dx = window.width() - kDesignWidth;
  const int dy = window.height() - kDesignHeight;
  ExpectPanels(window, window.width(), window.height());
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    QWidget* control = Child(window, p.name);
    // Stops before the null pointer is used. It leaves the whole function, so the controls further
    // down the table are not checked in that run.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(p.parent));
    // The factors turn the window's growth into the parent's: a control in GroupBox1 or Panel2
    // gets the full dx but a dy of 0.
    EXPECT_EQ(control->geometry(), Anchored(p, dx * p.growsWide, dy * p.growsHigh));
  }
}

TEST_F(WindowTest, StartsWithTheDescribedControlsInTheirPlaces) {
  EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(375, 161));
  EXPECT_EQ(form->size(), QSize(601, 537));
  EXPECT_EQ(form->minimumSize(), QSize(600, 476));
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Quorvane v1.1 ")));
  // The caption must go on after the version, but the test does not pin down the wording that
  // follows.
  EXPECT_GT(form->windowTitle().size(), QStringLiteral("Quorvane v1.1 ").size()) << "maker's notice missing";
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quorvane"));
  EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.49"));
  // The start size is larger than the design size, so this already checks the anchors as well as
  // the bare positions.
  ExpectPlacements(*form);
}

TEST_F(WindowTest, CheckBoxesWidenOnlyWhenTheFontNeedsIt) {
  // The width given here is the least the box may have, not its exact width.
  struct Box {
    QCheckBox* box;
    QPoint topLeft;
    int width;
  };
  const Box boxes[] = {{form->cbAuto, {392, 132}, 185},        {form->cbNumberWhenTaken, {392, 150}, 185},
                       {form->cbIsoDates, {392, 168}, 185},    {form->cbFolders, {16, 212}, 161},
                       {form->cbKeepUnnamed, {232, 212}, 233}, {form->cbPlaceholders, {16, 232}, 185},
                       {form->cbReadScans, {392, 232}, 185}};
  for (const auto& [box, topLeft, width] : boxes) {
    const QRect place = box->geometry();
    EXPECT_EQ(place.topLeft(), topLeft) << box->objectName().toStdString();
    EXPECT_EQ(place.height(), 17);
    // A box whose text needs 200 pixels becomes 200 wide although 185 is listed; one that needs
    // 150 stays at 185. The test therefore holds for whatever font the machine has.
    EXPECT_EQ(place.width(), std::max(width, box->sizeHint().width()));
    // A widened box grows to the right, so it must still end inside the frame.
    EXPECT_LE(place.right(), form->GroupBox1->contentsRect().right()) << "inside the options frame";
    EXPECT_LE(place.bottom(), form->GroupBox1->contentsRect().bottom()) << "inside the options frame";
  }
}

TEST_F(WindowTest, ControlsFollowTheWindowAndItRefusesToShrinkBelowItsMinimum) {
  // The sizes are larger in both directions, then the very minimum, then wide but low, where the
  // width grows by 607 while the height shrinks by 17. Mixing up the two axes would show in the
  // last one.
  for (const QSize size : {QSize(900, 700), QSize(600, 476), QSize(1200, 486)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    form->resize(size);
    // Lets events still in the queue be handled before the places are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), size);
    ExpectPlacements(*form);
  }
  // Both sides are below the limit, so each is held at its own minimum.
  form->resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->size(), QSize(600, 476));
}

TEST_F(WindowTest, LabelsButtonsAndEditsShowTheirTextsAndStartingValues) {
  const std::pair<const char*, const char*> texts[] = {
      {"Label7", "Quorvane"},          {"Label1", "Files:   (Add files by Drag-and-Drop or Browsing)"},
      {"Label2", "Available Fields:"}, {"Label3", "Fields used in Filename:"},
      {"Label4", "Prefix:"},           {"Label5", "Suffix: "},
      {"Label6", "Delimiter:"},        {"Label8", "Shorten names to"},
      {"Label9", "characters"},
  };
  // The texts are compared in full, so the space at the end of "Suffix: " counts too.
  for (const auto& [name, text] : texts) {
    EXPECT_EQ(Child<QLabel>(*form, name)->text(), QString::fromLatin1(text)) << name;
  }
  const std::pair<TButton*, const char*> buttons[] = {
      {form->Button1, "Add.."},
      {form->Button4, "Clear"},
      {form->btMovelr, ">"},
      {form->btMoverl, "<"},
      {form->Button3, "Generate New Filenames"},
      {form->btRename, "Rename"},
      {form->Button2, "Close"},
  };
  for (const auto& [button, text] : buttons) EXPECT_EQ(button->Button()->text(), QString::fromLatin1(text));
  EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Options"));
  // The starting values below hold because SetUp gives each test an empty settings folder; nothing
  // saved by another run can change them.
  EXPECT_EQ(form->edPrefix->text(), QString());
  EXPECT_EQ(form->edSuffix->text(), QString());
  EXPECT_EQ(form->edDelimiter->text(), QStringLiteral("_"));
  EXPECT_EQ(form->cbAuto->text(), QStringLiteral("Auto Increment on existing filename"));
  EXPECT_TRUE(form->cbAuto->isChecked());
  EXPECT_EQ(form->cbIsoDates->text(), QStringLiteral("ISO dates (yyyy-mm-dd)"));
  EXPECT_FALSE(form->cbIsoDates->isChecked());
  EXPECT_EQ(form->cbReadScans->text(), QStringLiteral("Read scanned pages (slower)"));
  EXPECT_FALSE(form->cbReadScans->isChecked());
  EXPECT_EQ(form->cbFolders->text(), QStringLiteral("Add the documents in folders"));
  EXPECT_FALSE(form->cbFolders->isChecked());
  EXPECT_EQ(form->cbKeepUnnamed->text(), QStringLiteral("Keep the name when no field has a value"));
  EXPECT_FALSE(form->cbKeepUnnamed->isChecked());
  EXPECT_EQ(form->cbNumberWhenTaken->text(), QStringLiteral("Number only names that are taken"));
  EXPECT_FALSE(form->cbNumberWhenTaken->isChecked());
  EXPECT_TRUE(form->cbNumberWhenTaken->isEnabled());
  // cbNumberWhenTaken refines the numbering and has no meaning without it, so it must follow
  // cbAuto both when it is switched off and when it is switched on again.
  form->cbAuto->setChecked(false);
  EXPECT_FALSE(form->cbNumberWhenTaken->isEnabled()) << "only while numbering is on";
  form->cbAuto->setChecked(true);
  EXPECT_TRUE(form->cbNumberWhenTaken->isEnabled());
  EXPECT_EQ(form->cbPlaceholders->text(), QStringLiteral("Pass over placeholder values"));
  EXPECT_TRUE(form->cbPlaceholders->isChecked());
  EXPECT_EQ(form->seMaxLength->value(), 0);
  EXPECT_EQ(form->seMaxLength->minimum(), 0);
  // pixelSize() gives -1 for a font whose size was set in points, so these checks also prove that
  // the sizes are set in pixels.
  EXPECT_EQ(form->Label7->font().pixelSize(), 24);
  EXPECT_TRUE(form->Label7->font().bold());
  EXPECT_EQ(form->font().pixelSize(), 11);
}

// The options' frame, as drawn: a line of one colour down the left, a little inside the window's
// edge, with the title to its right.
TEST_F(WindowTest, OptionsShowTheirFrameWithTheTitleInside) {
  const QImage image = form->GroupBox1->grab().toImage();
  // Column 1 lies between the window's edge and the frame, so its colour stands for the bare
  // background.
  const QRgb background = image.pixel(1, image.height() / 2);
  int frame = -1;
  // The search ends before column 16, where the field list begins, so no control can be taken for
  // the frame.
  for (int x = 1; x < 16 && frame < 0; ++x) {
    int lined = 0;
    // Rows 40 to 179 lie below the title, and each is compared with the pixel in row 100 of the
    // same column.
    for (int y = 40; y < 180; ++y) lined += image.pixel(x, y) == image.pixel(x, 100) ? 1 : 0;
    // All 140 rows must match, which makes the column one unbroken line. Bare background is just
    // as even, so the colour must differ from it as well.
    if (lined == 140 && image.pixel(x, 100) != background) frame = x;
  }
  // The title is measured against this column, so the test cannot go on while frame is still -1.
  ASSERT_GE(frame, 2) << "no frame down the left, inside the window's edge";
  // The title's first ink, in the band above the labels.
  int titleStart = image.width();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      // Only dark pixels count as ink, so pale edges of the letters are passed over. If none is
      // found, titleStart keeps the image's width and the first check below fails.
      if (qGray(image.pixel(x, y)) < 110) titleStart = std::min(titleStart, x);
    }
  }
  EXPECT_LT(titleStart, 60) << "no title seen";
  EXPECT_GT(titleStart, frame + 2) << "the title starts at or before the frame";
}

TEST_F(WindowTest, FieldListsStartWithTheNineteenLabelsOnTheLeftAndNoneOnTheRight) {
  const std::vector<std::string> expected = {"Title",
                                             "Heading",
                                             "Subject",
                                             "Author",
                                             "Keywords",
                                             "Comment",
                                             "Template",
                                             "Last Author",
                                             "Revision Number",
                                             "Edit DateTime",
                                             "Last Printed DateTime",
                                             "Create DateTime",
                                             "Last Save DateTime",
                                             "Page Count",
                                             "Word Count",
                                             "Character Count",
                                             "Category",
                                             "Manager",
                                             "Company"};
  std::vector<std::string> labels;
  for (int i = 0; i < form->lbFields->Items().Count(); ++i) labels.push_back(form->lbFields->Items().Strings(i));
  // The order is compared as well as the labels.
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(form->lbFilenameFields->Items().Count(), 0);
  EXPECT_TRUE(form->lbFields->MultiSelect());
  EXPECT_TRUE(form->lbFilenameFields->MultiSelect());
  EXPECT_EQ(form->lbFields->DragMode(), dmAutomatic);
  EXPECT_EQ(form->lbFilenameFields->DragMode(), dmAutomatic);
  // The list on the right starts empty, so one label is moved there to give both lists an item to
  // measure.
  ChooseFields({"Title"});
  for (TListBox* list : {form->lbFields, form->lbFilenameFields}) {
    EXPECT_EQ(list->List().visualItemRect(list->List().item(0)).height(), 13) << "item height";
  }
}

TEST_F(WindowTest, FileListIsAReportWithGridLinesAndThreeColumns) {
  QTreeWidget& tree = form->lvFiles->Tree();
  EXPECT_TRUE(form->lvFiles->GridLines());
  ASSERT_EQ(tree.columnCount(), 3);
  const QTreeWidgetItem* header = tree.headerItem();
  EXPECT_EQ(header->text(0), QStringLiteral("Path"));
  EXPECT_EQ(header->text(1), QStringLiteral("Original Filename"));
  EXPECT_EQ(header->text(2), QStringLiteral("New Filename"));
  EXPECT_EQ(tree.header()->sectionSize(0), 100);
  EXPECT_EQ(tree.header()->sectionSize(1), 100);
  // The viewport is the space inside the tree's border, so an equal sum means that the columns
  // fill it without a gap and without scrolling sideways.
  EXPECT_EQ(tree.header()->sectionSize(0) + tree.header()->sectionSize(1) + tree.header()->sectionSize(2),
            tree.viewport()->width())
      << "New Filename fills the rest";
  // Without this setting the first column would keep room for the arrows that open and close
  // branches.
  EXPECT_FALSE(tree.rootIsDecorated());
  EXPECT_EQ(form->lvFiles->Items().Count(), 0);
}

TEST_F(WindowTest, TabGoesThroughTheControlsInTheDescribedOrder) {
  // btUndoRename is missing here because nothing has been renamed: its button is disabled, and Tab
  // goes from btRename straight to Button2. cbNumberWhenTaken is in the list because cbAuto starts
  // checked and so keeps it enabled.
  const std::vector<QWidget*> order = {
      form->btMovelr->Widget(), form->btMoverl->Widget(), form->lbFields->Widget(), form->lbFilenameFields->Widget(),
      form->edPrefix,           form->edSuffix,           form->edDelimiter,        form->cbAuto,
      form->cbNumberWhenTaken,  form->cbIsoDates,         form->seMaxLength,        form->cbFolders,
      form->cbKeepUnnamed,      form->cbPlaceholders,     form->cbReadScans,        form->lvFiles->Widget(),
      form->Button1->Widget(),  form->Button4->Widget(),  form->Button3->Widget(),  form->btRename->Widget(),
      form->Button2->Widget()};
  form->activateWindow();
  // QApplication::focusWidget() is null while no window of the application is active, so the test
  // has to wait for activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  order.front()->setFocus(Qt::TabFocusReason);
  // The 21 controls make 20 steps; the bound stops before the last one, which has no successor in
  // the list.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    // keyClick sends the key to the given control whether or not it has the focus, so the focus is
    // checked first.
    ASSERT_EQ(QApplication::focusWidget(), order[i]);
    QTest::keyClick(order[i], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i + 1]) << "after " << order[i]->objectName().toStdString();
  }
}

TEST_F(WindowTest, LogoShowsTheBitmapAndOpensTheWebPageOnClick) {
  const QPixmap logo = form->Image1->Label()->pixmap();
  EXPECT_EQ(logo.size(), QSize(120, 25));
  const QImage shown = logo.toImage();
  // The logo is 25 pixels high, so row 24 is its last one. The colour in that corner is the one
  // that is made transparent.
  EXPECT_EQ(qAlpha(shown.pixel(0, 24)), 0) << "the bottom-left colour is see-through";
  // The middle must be opaque, or a logo that had become wholly transparent would pass.
  EXPECT_EQ(qAlpha(shown.pixel(60, 12)), 255);
  EXPECT_EQ(form->Image1->Label()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(form->Image1->Label(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  ASSERT_EQ(openedUrls.size(), 1u);
  EXPECT_EQ(openedUrls[0], QUrl(QString::fromLatin1(TForm1::kWebAddress)));
  // The page was handed over without an error being reported.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, SummaryInfoLivesAsLongAsTheWindowAndCloseEndsIt) {
  ASSERT_NE(SummaryInfo, nullptr);
  QTest::mouseClick(form->Button2->Button(), Qt::LeftButton);
  // Close hides the window but does not destroy it, since the fixture owns it. SummaryInfo goes
  // with the object, so it is checked again only after the reset.
  EXPECT_FALSE(form->isVisible());
  form.reset();
  EXPECT_EQ(SummaryInfo, nullptr);
}

}  // namespace
}  // namespace quorvane::test
