#pragma once

#include "listlink/list_link.h"
#include "tests/support_qt/list_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorvane {

// A window-like owner with two multi-select list boxes, two multi-select list views, eight
// buttons and a list link, all owned by the same owner as on the main window. The link is given
// the lists; each test gives it the buttons it needs.
class LinkedLists : public testing::Test {
 protected:
  LinkedLists();

  // A real mouse click on the button's widget.
  static void Click(TButton& button);

  // Gives buttons 0 to 7 to MoveLR, MoveRL, MoveSelLR, MoveSelRL, CopyLR, CopyRL, CopySelLR and
  // CopySelRL.
  void LinkEveryButton();
  // Empties the four lists and forgets the notices, for the next case of a table.
  void StartOver();

  // The counts of the linked pair (left, right) each time OnModified fired.
  using Counts = std::pair<int, int>;

  TComponent owner{nullptr};
  TListBox& left;
  TListBox& right;
  TListView& leftView;
  TListView& rightView;
  std::vector<TButton*> buttons;
  TListLink& link;
  std::vector<Counts> modifications;
};

}  // namespace quorvane
