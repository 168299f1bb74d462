/*
 * Builds the controls for the list link tests, joins them to one link and works the buttons with
 * mouse clicks. The constructor also installs the handler that fills modifications, from which
 * tests read how many notices came and how full both lists were at each. StartOver leaves button
 * links, link mode and handler in place.
 */
#include "tests/listlink/linked_lists.h"

#include <QTest>

namespace quorvane {
namespace {

// Allocated with an owner and returned as a reference, since the fixture's list members are
// references.
template <typename List>
List& MultiSelectList(TComponent& owner) {
  auto* list = new List(&owner);
  list->SetMultiSelect(true);
  return *list;
}

}  // namespace

LinkedLists::LinkedLists()
    : left(MultiSelectList<TListBox>(owner)),
      right(MultiSelectList<TListBox>(owner)),
      leftView(MultiSelectList<TListView>(owner)),
      rightView(MultiSelectList<TListView>(owner)),
      link(*new TListLink(&owner)) {
  for (int i = 0; i < 8; ++i) buttons.push_back(new TButton(&owner));
  link.SetLList(&left);
  link.SetRList(&right);
  link.SetLListView(&leftView);
  link.SetRListView(&rightView);
  link.SetOnModified(TNotifyEvent::FromFunction([this](TObject* sender) {
    EXPECT_EQ(sender, &link);
    // The mode is read at each notice, so a test may switch it midway.
    if (link.LinkMode() == lmListBox)
      modifications.emplace_back(left.Items().Count(), right.Items().Count());
    else
      modifications.emplace_back(leftView.Items().Count(), rightView.Items().Count());
  }));
}

void LinkedLists::Click(TButton& button) {
  button.Widget()->show();
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
}

void LinkedLists::LinkEveryButton() {
  link.SetMoveLR(buttons[0]);
  link.SetMoveRL(buttons[1]);
  link.SetMoveSelLR(buttons[2]);
  link.SetMoveSelRL(buttons[3]);
  link.SetCopyLR(buttons[4]);
  link.SetCopyRL(buttons[5]);
  link.SetCopySelLR(buttons[6]);
  link.SetCopySelRL(buttons[7]);
}

void LinkedLists::StartOver() {
  left.Items().Clear();
  right.Items().Clear();
  leftView.Items().Clear();
  rightView.Items().Clear();
  modifications.clear();
}

}  // namespace quorvane
