// The file list as people use it: rows leave it by the Delete key or the context menu, a selected
// row stays readable, the columns fit their texts and a cell shows its whole text as a hint.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/status_line.h"
#include "controls/button.h"
#include "controls/list_view.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(QColor colour) {
  const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRect CellRect(QTreeWidget& tree, int row, int column) { return tree.visualRect(tree.model()->index(row, column)); }

void ClickRow(QTreeWidget& tree, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, CellRect(tree, row, 0).center());
}

TEST_F(WindowTest, DeleteKeyAndRemoveTakeTheSelectedRowsOffTheListOnly) {
  const QString a = WriteDocument("a.doc", "A"), b = WriteDocument("b.doc", "B"), c = WriteDocument("c.doc", "C");
  AddThroughDialog({a, b, c});
  QTreeWidget& tree = form->lvFiles->Tree();
  EXPECT_TRUE(form->lvFiles->MultiSelect());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  ClickRow(tree, 0);
  ClickRow(tree, 2, Qt::ControlModifier);
  QTest::keyClick(&tree, Qt::Key_Delete);
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "b.doc", ""}}));
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Removed 2 documents from the list"));

  // The context menu offers "Remove" for the selected row.
  AddThroughDialog({c});
  ClickRow(tree, 1);
  QStringList offered;
  QTimer::singleShot(0, form.get(), [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    for (const QAction* action : menu->actions()) offered.append(action->text());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().first()).center());
  });
  const QPoint point = CellRect(tree, 1, 1).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, tree.viewport()->mapToGlobal(point));
  QApplication::sendEvent(tree.viewport(), &event);
  EXPECT_EQ(offered, QStringList{QStringLiteral("Remove")});
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "b.doc", ""}}));
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Removed 1 document from the list"));

  for (const QString& path : {a, b, c}) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  EXPECT_TRUE(boxes.empty());
}

// The highlight of the selected row against the colour of its text, as drawn: the cell's most
// common colour is its background, the colour standing out most from it is the text's.
double DrawnSelectionContrast(QTreeWidget& tree, int row) {
  const QImage image = tree.viewport()->grab().toImage();
  const QRect cell = CellRect(tree, row, 1).adjusted(2, 2, -2, -2);
  std::map<QRgb, int> counts;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) ++counts[image.pixel(x, y)];
  }
  const QColor background(
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
  double best = 1;
  for (const auto& [colour, count] : counts) best = std::max(best, Contrast(background, QColor(colour)));
  return best;
}

TEST_F(WindowTest, ASelectedRowStaysReadable) {
  AddThroughDialog({WriteDocument("quarterly-report.doc", "A")});
  QTreeWidget& tree = form->lvFiles->Tree();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    const QPalette& palette = tree.palette();
    EXPECT_GE(Contrast(palette.color(group, QPalette::Highlight), palette.color(group, QPalette::HighlightedText)), 4.5)
        << "colour group " << group;
  }
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ClickRow(tree, 0);
  ASSERT_TRUE(tree.topLevelItem(0)->isSelected());
  EXPECT_GE(DrawnSelectionContrast(tree, 0), 4.5) << "with the focus on the list";
  form->edPrefix->setFocus();
  EXPECT_GE(DrawnSelectionContrast(tree, 0), 4.5) << "with the focus elsewhere";
}

int ContentsWidth(QTreeWidget& tree, int column) {
  return static_cast<QAbstractItemView&>(tree).sizeHintForColumn(column);
}

TEST_F(WindowTest, PathAndOriginalFilenameFitTheirTextsWithinAThirdOfTheListAndKeepTheirHeaders) {
  QTreeWidget& tree = form->lvFiles->Tree();
  QHeaderView& header = *tree.header();
  const int third = tree.viewport()->width() / 3;
  const auto expectHeadersWhole = [&] {
    for (int column : {0, 1}) EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column;
    EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1) + header.sectionSize(2), tree.viewport()->width())
        << "New Filename fills the rest";
  };

  // A short name: the column is as wide as its header needs.
  AddThroughDialog({WriteDocument("a.doc", "A")});
  EXPECT_EQ(header.sectionSize(1), header.sectionSizeHint(1));
  expectHeadersWhole();

  // A middling name: as wide as the name.
  const QString middling = QStringLiteral("minutes of the meeting.doc");
  AddThroughDialog({WriteDocument(middling, "A")});
  EXPECT_GT(header.sectionSize(1), header.sectionSizeHint(1));
  EXPECT_LT(header.sectionSize(1), third);
  EXPECT_EQ(header.sectionSize(1), ContentsWidth(tree, 1));
  EXPECT_GE(header.sectionSize(1), tree.fontMetrics().horizontalAdvance(middling));

  // A long name: a third of the list, and its whole text is the cell's hint.
  const QString longName = QString(QStringLiteral("a very long name ")).repeated(8) + QStringLiteral(".doc");
  AddThroughDialog({WriteDocument(longName, "A")});
  EXPECT_EQ(header.sectionSize(1), third);
  expectHeadersWhole();
  const QPoint cell = CellRect(tree, 2, 1).center();
  QHelpEvent help(QEvent::ToolTip, cell, tree.viewport()->mapToGlobal(cell));
  QApplication::sendEvent(tree.viewport(), &help);
  EXPECT_EQ(QToolTip::text(), longName);
  QToolTip::hideText();
  for (int column = 0; column < 3; ++column) {
    const QTreeWidgetItem& item = *tree.topLevelItem(2);
    EXPECT_EQ(item.data(column, Qt::ToolTipRole).toString(), item.text(column)) << column;
  }

  // An empty list leaves the columns as wide as their headers.
  QTest::mouseClick(form->Button4->Button(), Qt::LeftButton);
  for (int column : {0, 1}) EXPECT_EQ(header.sectionSize(column), header.sectionSizeHint(column)) << column;
}

}  // namespace
}  // namespace quorvane::test
