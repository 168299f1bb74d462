/*
 * Copies the contents and selection of list boxes and list views into plain vectors that a test
 * can compare whole, and fills or selects through the controls' own item calls. Both kinds of
 * control are walked by index from 0 to Count() - 1, so results come in item order and an empty
 * list gives an empty vector.
 */
#include "tests/support_qt/list_contents.h"

namespace quorvane {

std::vector<std::string> Texts(const TListBox& box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box.Items().Count(); ++i) texts.push_back(box.Items().Strings(i));
  return texts;
}

// With items 1 and 3 of four selected this gives {1, 3}, in ascending order whatever order they
// were selected in.
std::vector<int> SelectedIndexes(const TListBox& box) {
  std::vector<int> selected;
  for (int i = 0; i < box.Items().Count(); ++i) {
    if (box.Selected(i)) selected.push_back(i);
  }
  return selected;
}

void Fill(TListBox& box, const std::vector<std::string>& texts) {
  for (const auto& text : texts) box.Items().Add(text);
}

void Select(TListBox& box, const std::vector<int>& indexes) {
  for (const int index : indexes) box.SetSelected(index, true);
}

std::vector<std::string> Captions(const TListView& view) {
  std::vector<std::string> captions;
  for (int i = 0; i < view.Items().Count(); ++i) captions.push_back(view.Items().Item(i)->Caption());
  return captions;
}

std::vector<int> SelectedIndexes(const TListView& view) {
  std::vector<int> selected;
  for (int i = 0; i < view.Items().Count(); ++i) {
    if (view.Items().Item(i)->Selected()) selected.push_back(i);
  }
  return selected;
}

void Fill(TListView& view, const std::vector<std::string>& captions) {
  for (const auto& caption : captions) view.Items().Add()->SetCaption(caption);
}

// Each index must name an existing item, since the item is dereferenced without a check.
void Select(TListView& view, const std::vector<int>& indexes) {
  for (const int index : indexes) view.Items().Item(index)->SetSelected(true);
}

}  // namespace quorvane
