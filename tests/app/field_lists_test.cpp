// The two field lists: ">" and "<" move the selected labels through ListLink1, and a label dragged
// from one list and dropped on the other moves the same way; dragged within Fields used in
// Filename, labels change their order.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "controls/button.h"
#include "controls/drag_mime.h"
#include "controls/list_box.h"
#include "tests/app/window_fixture.h"
#include "tests/support_qt/drag_drop.h"

namespace quorvane::test {
namespace {

// A click on a label, as the user makes it: with Ctrl held it adds to the selection.
void ClickLabel(TListBox& list, int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QListWidget& widget = list.List();
  const QRect place = widget.visualItemRect(widget.item(index));
  QTest::mouseClick(widget.viewport(), Qt::LeftButton, modifiers, place.center());
}

TEST_F(WindowTest, SelectedLabelsMoveRightInListOrderAndSingleOnesInClickOrder) {
  ChooseFields({"Author", "Title"});
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Title", "Author"}));

  QTest::mouseClick(form->btMoverl->Button(), Qt::LeftButton);  // both still selected on the right
  EXPECT_TRUE(Labels(*form->lbFilenameFields).empty());
  const std::vector<std::string> left = Labels(*form->lbFields);
  ASSERT_EQ(left.size(), 19u);
  EXPECT_EQ(std::vector<std::string>(left.end() - 2, left.end()), (std::vector<std::string>{"Title", "Author"}))
      << "moved back to the end of Available Fields";

  ChooseFields({"Author"});
  ChooseFields({"Title"});
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Author", "Title"}));
}

TEST_F(WindowTest, MovingWithNothingSelectedMovesNothingButFocusesTheFirstLabel) {
  ChooseFields({});
  EXPECT_TRUE(Labels(*form->lbFilenameFields).empty());
  EXPECT_EQ(form->lbFields->Items().Count(), 19);
  EXPECT_EQ(form->lbFields->ItemIndex(), 0);
}

TEST_F(WindowTest, DraggedLabelsMoveToTheOtherListButNotOntoTheirOwn) {
  ClickLabel(*form->lbFields, 3);                       // Author
  ClickLabel(*form->lbFields, 5, Qt::ControlModifier);  // Comment
  EXPECT_FALSE(DragAndDrop(*form->lbFields, *form->lbFields));
  EXPECT_EQ(form->lbFields->Items().Count(), 19);

  ASSERT_TRUE(DragAndDrop(*form->lbFields, *form->lbFilenameFields));
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Author", "Comment"}));
  EXPECT_EQ(form->lbFields->Items().Count(), 17);

  ClickLabel(*form->lbFilenameFields, 0);
  ASSERT_TRUE(DragAndDrop(*form->lbFilenameFields, *form->lbFields));
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Comment"}));
  EXPECT_EQ(Labels(*form->lbFields).back(), "Author");
}

// Drags the selected labels of a list and drops them on the given point of the same list.
bool DragWithin(TListBox& list, QPoint point) {
  const auto data = MakeDragMimeData(list.DragId());
  return SendDragOver(list, *data, point) && SendDrop(list, *data, point);
}

// A point over the upper or lower part of a line.
QPoint Over(TListBox& list, int index, bool upper) {
  const QRect place = list.List().visualItemRect(list.List().item(index));
  return QPoint(place.center().x(), upper ? place.top() + 2 : place.bottom() - 2);
}

TEST_F(WindowTest, DraggingWithinFieldsUsedInFilenameReordersThemWhereTheyAreDropped) {
  ChooseFields({"Title", "Subject", "Author", "Keywords"});
  TListBox& chosen = *form->lbFilenameFields;
  const auto chosenLabels = [&] { return Labels(chosen); };

  ClickLabel(chosen, 3);  // Keywords, onto the upper half of Title: first
  ASSERT_TRUE(DragWithin(chosen, Over(chosen, 0, true)));
  EXPECT_EQ(chosenLabels(), (std::vector<std::string>{"Keywords", "Title", "Subject", "Author"}));

  ClickLabel(chosen, 1);  // Title, onto the lower half of Author: last
  ASSERT_TRUE(DragWithin(chosen, Over(chosen, 3, false)));
  EXPECT_EQ(chosenLabels(), (std::vector<std::string>{"Keywords", "Subject", "Author", "Title"}));

  ClickLabel(chosen, 0);  // Keywords and Title together, onto the lower half of Subject
  ClickLabel(chosen, 3, Qt::ControlModifier);
  ASSERT_TRUE(DragWithin(chosen, Over(chosen, 1, false)));
  EXPECT_EQ(chosenLabels(), (std::vector<std::string>{"Subject", "Keywords", "Title", "Author"}));
  EXPECT_TRUE(chosen.Selected(1) && chosen.Selected(2)) << "the moved labels stay selected";

  ClickLabel(chosen, 3);  // Author, below every line: last, where it already is
  ASSERT_TRUE(DragWithin(chosen, QPoint(10, chosen.List().viewport()->height() - 2)));
  EXPECT_EQ(chosenLabels(), (std::vector<std::string>{"Subject", "Keywords", "Title", "Author"}));
  EXPECT_EQ(form->lbFields->Items().Count(), 15) << "nothing went to Available Fields";

  // The new order is the order of the name.
  AddThroughDialog({WriteDocument("a.doc", "T", "A")});
  ClickLabel(chosen, 0);
  ClickLabel(chosen, 1, Qt::ControlModifier);
  QTest::mouseClick(form->btMoverl->Button(), Qt::LeftButton);  // Subject and Keywords go back
  ASSERT_EQ(chosenLabels(), (std::vector<std::string>{"Title", "Author"}));
  ClickLabel(chosen, 1);
  ASSERT_TRUE(DragWithin(chosen, Over(chosen, 0, true)));
  QTest::mouseClick(form->Button3->Button(), Qt::LeftButton);
  EXPECT_EQ(Rows()[0][2], "A_T_1.doc");
}

// The labels the "Or, when empty" submenu offers for the current item, as it shows them.
std::vector<std::string> OfferedAlternatives(TForm1& form) {
  emit form.pmAlternatives->aboutToShow();
  std::vector<std::string> labels;
  for (QAction* action : form.pmAlternatives->actions()) labels.push_back(action->text().toStdString());
  return labels;
}

void ChooseAlternative(TForm1& form, const std::string& label) {
  emit form.pmAlternatives->aboutToShow();
  for (QAction* action : form.pmAlternatives->actions()) {
    if (action->text().toStdString() == label) return action->trigger();
  }
  ADD_FAILURE() << label << " is not offered";
}

TEST_F(WindowTest, AnItemOfAlternativesIsMadeInTheMenuTakenApartThereAndGivenBackAsLabels) {
  QListWidget& chosen = form->lbFilenameFields->List();
  EXPECT_EQ(chosen.contextMenuPolicy(), Qt::ActionsContextMenu) << "the context-menu key opens it too";
  EXPECT_EQ(chosen.actions(), (QList<QAction*>{form->miOrWhenEmpty, form->miTakeApart}));
  EXPECT_EQ(form->miOrWhenEmpty->text(), QStringLiteral("Or, when empty"));
  EXPECT_EQ(form->miOrWhenEmpty->menu(), form->pmAlternatives);
  EXPECT_EQ(form->miTakeApart->text(), QStringLiteral("Take apart"));
  EXPECT_FALSE(form->miOrWhenEmpty->isEnabled()) << "no item to add to";

  ChooseFields({"Author", "Title"});
  chosen.setCurrentRow(0);  // Title
  ASSERT_TRUE(form->miOrWhenEmpty->isEnabled());
  EXPECT_FALSE(form->miTakeApart->isEnabled()) << "one label is no alternatives";
  const std::vector<std::string> offered = OfferedAlternatives(*form);
  EXPECT_EQ(offered.size(), 18u);
  EXPECT_EQ(offered[0], "Heading") << "every label but the item's own, in the window's order";
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "Author"), 1) << "labels of other items too";

  ChooseAlternative(*form, "Heading");
  ChooseAlternative(*form, "Subject");
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Title | Heading | Subject", "Author"}));
  EXPECT_EQ(form->lbFields->Items().Count(), 15) << "the labels in use left Available Fields";
  EXPECT_EQ(OfferedAlternatives(*form).size(), 16u);

  ASSERT_TRUE(form->miTakeApart->isEnabled());
  form->miTakeApart->trigger();
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Title", "Heading", "Subject", "Author"}));

  chosen.setCurrentRow(0);
  ChooseAlternative(*form, "Heading");
  EXPECT_EQ(Labels(*form->lbFilenameFields),
            (std::vector<std::string>{"Title | Heading", "Heading", "Subject", "Author"}));
  // Moved back whole, the item gives its labels back, each once.
  chosen.clearSelection();
  chosen.item(0)->setSelected(true);
  chosen.item(1)->setSelected(true);
  QTest::mouseClick(form->btMoverl->Button(), Qt::LeftButton);
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Subject", "Author"}));
  const std::vector<std::string> left = Labels(*form->lbFields);
  EXPECT_EQ(left.size(), 17u);
  EXPECT_EQ(std::count(left.begin(), left.end(), "Heading"), 1);
  EXPECT_EQ(std::count(left.begin(), left.end(), "Title"), 1);
}

}  // namespace
}  // namespace quorvane::test
