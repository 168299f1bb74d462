/*
 * Checks what is left working when controls or the link are destroyed, and how the version number
 * reads as text. The first test deletes controls under a living link and expects the matching
 * properties to turn null; the second destroys the link first and expects clicks and drags to
 * change nothing.
 */
#include "tests/listlink/linked_lists.h"
#include "tests/support_qt/drag_drop.h"

#include <QTest>

#include <memory>

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public LinkedLists {};

TEST_F(Lifecycle, ARemovedControlIsForgottenAndTheButtonsThenChangeNothing) {
  TButton& twice = *buttons[0];
  link.SetMoveLR(&twice);
  link.SetCopySelRL(&twice);
  link.SetCopyLR(buttons[1]);
  Fill(left, {"A"});

  // The reference dangles from here on, so the checks below read only the left list.
  delete &right;
  EXPECT_EQ(link.RList(), nullptr);
  EXPECT_EQ(link.LList(), &left);
  Click(*buttons[1]);
  EXPECT_EQ(Texts(left), Lines{"A"});
  EXPECT_TRUE(modifications.empty());

  delete &twice;
  EXPECT_EQ(link.MoveLR(), nullptr);
  EXPECT_EQ(link.CopySelRL(), nullptr);
  EXPECT_EQ(link.CopyLR(), buttons[1]);

  delete &leftView;
  EXPECT_EQ(link.LListView(), nullptr);
  EXPECT_EQ(link.RListView(), &rightView);
}

TEST(ListLinkLifetime, ControlsThatOutliveTheComponentCallNothing) {
  TListBox left(nullptr);
  TListBox right(nullptr);
  left.SetMultiSelect(true);
  right.SetMultiSelect(true);
  Fill(left, {"A", "B"});
  Select(left, {0, 1});
  left.SetItemIndex(0);
  TButton linked(nullptr);
  TButton repointed(nullptr);
  int modified = 0;
  {
    TListLink link(nullptr);
    link.SetLList(&left);
    link.SetRList(&right);
    // Replaced in the same property by the next line; both buttons are clicked later because a
    // replaced button can still carry the property's handler.
    link.SetMoveSelLR(&repointed);
    link.SetMoveSelLR(&linked);
    link.SetOnModified(TNotifyEvent::FromFunction([&](TObject*) { ++modified; }));
  }
  // Under ASan a call into the destroyed component would be reported here.
  for (TButton* button : {&linked, &repointed}) {
    button->Widget()->show();
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
  }
  EXPECT_FALSE(DragAndDrop(left, right));
  EXPECT_EQ(Texts(left), (Lines{"A", "B"}));
  EXPECT_TRUE(right.Items().Count() == 0);
  EXPECT_EQ(modified, 0);
}

TEST(ListLinkVersion, ReadsTheVersionNumberAsFourDottedPartsAndIgnoresWrites) {
  TListLink link(nullptr);
  EXPECT_EQ(link.Version(), "1.3.0.0");
  link.SetVersion("2.0.0.0");
  EXPECT_EQ(link.Version(), "1.3.0.0");

  struct Later : TListLink {
    using TListLink::TListLink;
    std::uint32_t GetVersionNumber() const override { return 0x0A00FF02u; }
  } later(nullptr);
  // One byte for each part, highest first: 0x0A is 10, 0x00 is 0, 0xFF is 255 and 0x02 is 2.
  EXPECT_EQ(later.Version(), "10.0.255.2");
}

}  // namespace
}  // namespace quorvane
