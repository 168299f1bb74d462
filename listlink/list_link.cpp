/*
 * Carries out the button clicks and drops that move or copy items between two linked lists. A
 * click goes through Click, which runs the button's former handler, then picks source and target
 * from the property's role and linkMode_. A drop goes through DropOnList or DropOnView, which
 * check the dragged control and choose moving or copying by dragDropMode_. Both paths end in the
 * functions of list_actions.h, through Run or, for the current item of a list box, directly. Those
 * functions receive a callback that fires onModified_.
 */
#include "listlink/list_link.h"

#include "listlink/list_actions.h"

#include <memory>

namespace quorvane {
namespace {

template <typename Control, typename Link>
void InstallDragHandlers(Control* control, Link* link,
                         void (Link::*over)(TObject*, TObject*, int, int, TDragState, bool&),
                         void (Link::*drop)(TObject*, TObject*, int, int)) {
  if (!control) return;
  control->SetOnDragDrop(TDragDropEvent(link, drop));
  control->SetOnDragOver(TDragOverEvent(link, over));
}

// Every action needs both lists. A list linked to itself would lose the items a move takes out.
template <typename List>
bool Linked(const List* source, const List* target) {
  return source && target && source != target;
}

template <typename Control>
void ClearIfRemoved(Control*& reference, const TComponent* removed) {
  if (reference == removed) reference = nullptr;
}

}  // namespace

TListLink::TListLink(TComponent* owner) : TComponent(owner) {}

const TListLink::ButtonRole& TListLink::RoleOf(ButtonProperty property) {
  // Indexed by ButtonProperty, as buttons_ is, so the rows must stay in the order of that enum:
  // bpMoveSelRL is 3 and finds the fourth row, MoveSelected from right to left. A new property
  // needs a row here and a larger size for both arrays.
  static const std::array<ButtonRole, 8> roles = {{
      {&TListLink::MoveLRClick, Action::MoveAll, true},
      {&TListLink::MoveRLClick, Action::MoveAll, false},
      {&TListLink::MoveSelLRClick, Action::MoveSelected, true},
      {&TListLink::MoveSelRLClick, Action::MoveSelected, false},
      {&TListLink::CopyLRClick, Action::CopyAll, true},
      {&TListLink::CopyRLClick, Action::CopyAll, false},
      {&TListLink::CopySelLRClick, Action::CopySelected, true},
      {&TListLink::CopySelRLClick, Action::CopySelected, false},
  }};
  return roles[property];
}

void TListLink::SetButton(ButtonProperty property, TButton* button) {
  ButtonSlot& slot = buttons_[property];
  const TNotifyEvent own(this, RoleOf(property).handler);
  // Giving the property the button it already has changes nothing; the handler the button had
  // before stays chained.
  if (button && button == slot.button && button->OnClick() == own) return;
  // Cleared first, so that neither an empty property nor a new button without a handler keeps the
  // former button's handler chained.
  slot.chained = TNotifyEvent();
  slot.button = button;
  if (!button) return;
  // The button may still carry this property's handler from an earlier write; chaining to it
  // would make a click call itself without end.
  if (button->OnClick().Assigned() && !(button->OnClick() == own)) slot.chained = button->OnClick();
  button->SetOnClick(own);
}

void TListLink::Click(ButtonProperty property, TObject* sender) {
  ButtonSlot& slot = buttons_[property];
  // Give one button to MoveLR, then CopyLR, then MoveLR again, and the two slots chain to each
  // other. A click enters MoveLR, CopyLR and MoveLR once more; the third entry returns here, then
  // the copy runs and the move runs last.
  if (slot.chaining) return;  // reached again through a chain of handlers; the outer call runs the action
  if (slot.chained.Assigned()) {
    // The chained handler may destroy this component, or set the property anew and so overwrite
    // slot.chained. The weak pointer reveals the first case before a member is touched again; the
    // local copy keeps the running handler intact in the second.
    const std::weak_ptr<const void> alive = Lifetime();
    const TNotifyEvent chained = slot.chained;
    slot.chaining = true;
    try {
      chained(sender);
    } catch (...) {
      // The handler the button had before is not ours to report on; the action still runs.
    }
    // Has to precede the reset below, since slot lies inside the component. Control gets here
    // after a throw as well, so the flag can't stay set and block later clicks.
    if (alive.expired()) return;
    slot.chaining = false;
  }
  const ButtonRole& role = RoleOf(property);
  if (linkMode_ == lmListBox)
    Run(role.action, role.leftToRight ? lList_ : rList_, role.leftToRight ? rList_ : lList_);
  else
    Run(role.action, role.leftToRight ? lListView_ : rListView_, role.leftToRight ? rListView_ : lListView_);
}

template <typename List>
void TListLink::Run(Action action, List* source, List* target) {
  // An unset list, or one cleared by Notification, ends the action here, before the pointers are
  // dereferenced for the calls below.
  if (!Linked(source, target)) return;
  const ModifiedNotice modified = [this] { Modified(); };
  switch (action) {
    case Action::MoveAll:
      MoveAllItems(*source, *target, modified);
      break;
    case Action::MoveSelected:
      MoveSelectedItems(*source, *target, modified);
      break;
    case Action::CopyAll:
      CopyAllItems(*source, *target, modified);
      break;
    case Action::CopySelected:
      CopySelectedItems(*source, *target, modified);
      break;
  }
}

void TListLink::Modified() {
  // Called through a copy, because the handler may assign a new OnModified or destroy the
  // component while it runs.
  const TNotifyEvent handler = onModified_;
  handler(this);
}

void TListLink::SetLList(TListBox* list) {
  lList_ = list;
  InstallDragHandlers(list, this, &TListLink::LListDragOver, &TListLink::LListDragDrop);
}

void TListLink::SetRList(TListBox* list) {
  rList_ = list;
  InstallDragHandlers(list, this, &TListLink::RListDragOver, &TListLink::RListDragDrop);
}

void TListLink::SetLListView(TListView* view) {
  lListView_ = view;
  InstallDragHandlers(view, this, &TListLink::LListViewDragOver, &TListLink::LListViewDragDrop);
}

void TListLink::SetRListView(TListView* view) {
  rListView_ = view;
  InstallDragHandlers(view, this, &TListLink::RListViewDragOver, &TListLink::RListViewDragDrop);
}

void TListLink::LListDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  // The null test matters while rList_ is unset: a null Source would otherwise compare equal to it
  // and be accepted.
  Accept = Source && Source == rList_;
}

void TListLink::RListDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  Accept = Source && Source == lList_;
}

void TListLink::LListViewDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  Accept = Source && Source == rListView_;
}

void TListLink::RListViewDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  Accept = Source && Source == lListView_;
}

void TListLink::LListDragDrop(TObject*, TObject* Source, int, int) { DropOnList(rList_, lList_, Source); }

void TListLink::RListDragDrop(TObject*, TObject* Source, int, int) { DropOnList(lList_, rList_, Source); }

void TListLink::LListViewDragDrop(TObject*, TObject* Source, int, int) { DropOnView(rListView_, lListView_, Source); }

void TListLink::RListViewDragDrop(TObject*, TObject* Source, int, int) { DropOnView(lListView_, rListView_, Source); }

void TListLink::DropOnList(TListBox* source, TListBox* target, TObject* dragged) {
  if (!source || source->ItemIndex() == -1 || dragged != source) return;
  const bool move = dragDropMode_ == ddMove;
  if (source->MultiSelect()) {
    Run(move ? Action::MoveSelected : Action::CopySelected, source, target);
    return;
  }
  // Without multiple selection the current item is the one dragged. This path goes past Run, so it
  // has to make the Linked test itself.
  if (!Linked(source, target)) return;
  const ModifiedNotice modified = [this] { Modified(); };
  if (move)
    MoveCurrentItem(*source, *target, modified);
  else
    CopyItem(*source, *target, source->ItemIndex(), modified);
}

void TListLink::DropOnView(TListView* source, TListView* target, TObject* dragged) {
  if (!source || !source->Selected() || dragged != source) return;
  Run(dragDropMode_ == ddMove ? Action::MoveSelected : Action::CopySelected, source, target);
}

std::string TListLink::Version() const {
  const std::uint32_t number = GetVersionNumber();
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (!text.empty()) text += '.';
    text += std::to_string((number >> shift) & 0xFFu);
  }
  return text;
}

std::uint32_t TListLink::GetVersionNumber() const { return 0x01030000u; }

void TListLink::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // One control may sit in several properties, so every reference is compared. One left behind
  // would let a later click or drop use a destroyed control.
  ClearIfRemoved(lList_, component);
  ClearIfRemoved(rList_, component);
  ClearIfRemoved(lListView_, component);
  ClearIfRemoved(rListView_, component);
  for (ButtonSlot& slot : buttons_) ClearIfRemoved(slot.button, component);
}

}  // namespace quorvane
