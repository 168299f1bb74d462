// The two field lists: ">" and "<" move the selected labels through ListLink1, and a label dragged
// from one list and dropped on the other moves the same way.
#include <QListWidget>
#include <QTest>

#include "controls/button.h"
#include "controls/list_box.h"
#include "tests/app/window_fixture.h"
#include "tests/support_qt/drag_drop.h"

namespace quorvane::test {
namespace {

std::vector<std::string> Labels(const TListBox& list) {
  std::vector<std::string> labels;
  for (int i = 0; i < list.Items().Count(); ++i) labels.push_back(list.Items().Strings(i));
  return labels;
}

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
  ASSERT_EQ(left.size(), 18u);
  EXPECT_EQ(std::vector<std::string>(left.end() - 2, left.end()), (std::vector<std::string>{"Title", "Author"}))
      << "moved back to the end of Available Fields";

  ChooseFields({"Author"});
  ChooseFields({"Title"});
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Author", "Title"}));
}

TEST_F(WindowTest, MovingWithNothingSelectedMovesNothingButFocusesTheFirstLabel) {
  ChooseFields({});
  EXPECT_TRUE(Labels(*form->lbFilenameFields).empty());
  EXPECT_EQ(form->lbFields->Items().Count(), 18);
  EXPECT_EQ(form->lbFields->ItemIndex(), 0);
}

TEST_F(WindowTest, DraggedLabelsMoveToTheOtherListButNotOntoTheirOwn) {
  ClickLabel(*form->lbFields, 2);                       // Author
  ClickLabel(*form->lbFields, 4, Qt::ControlModifier);  // Comment
  EXPECT_FALSE(DragAndDrop(*form->lbFields, *form->lbFields));
  EXPECT_EQ(form->lbFields->Items().Count(), 18);

  ASSERT_TRUE(DragAndDrop(*form->lbFields, *form->lbFilenameFields));
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Author", "Comment"}));
  EXPECT_EQ(form->lbFields->Items().Count(), 16);

  ClickLabel(*form->lbFilenameFields, 0);
  ASSERT_TRUE(DragAndDrop(*form->lbFilenameFields, *form->lbFields));
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Comment"}));
  EXPECT_EQ(Labels(*form->lbFields).back(), "Author");
}

}  // namespace
}  // namespace quorvane::test
