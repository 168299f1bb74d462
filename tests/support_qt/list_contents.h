/*
 * Gives list boxes and list views matching helpers, overloaded on the control type where the names
 * agree.
 */
#pragma once

#include "controls/list_box.h"
#include "controls/list_view.h"

#include <string>
#include <vector>

namespace quorvane {

// Reading and setting up list contents in tests.
std::vector<std::string> Texts(const TListBox& box);
std::vector<int> SelectedIndexes(const TListBox& box);
// Appends in the order given; items already in the list are not cleared first.
void Fill(TListBox& box, const std::vector<std::string>& texts);
// Turns selection on for these indexes and asks for no other to be turned off.
void Select(TListBox& box, const std::vector<int>& indexes);

std::vector<std::string> Captions(const TListView& view);
std::vector<int> SelectedIndexes(const TListView& view);
void Fill(TListView& view, const std::vector<std::string>& captions);
void Select(TListView& view, const std::vector<int>& indexes);

}  // namespace quorvane
