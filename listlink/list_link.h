#pragma once

#include "controls/button.h"
#include "controls/component.h"
#include "controls/events.h"
#include "controls/list_box.h"
#include "controls/list_view.h"

#include <array>
#include <cstdint>
#include <string>

namespace quorvane {

enum TLinkMode { lmListBox, lmListView };
enum TDragDropMode { ddCopy, ddMove };

// Ties two lists and up to eight buttons together, so that items are moved or copied between the
// lists by button or by drag-and-drop. Giving it a control installs its own handlers there: on a
// button's OnClick (the handler the button had is kept and called first), on a list's OnDragOver
// and OnDragDrop. It holds plain references to the controls and never removes what it installed;
// the handlers do nothing once the component is destroyed. LR means from the left list (LList or
// LListView) to the right one, RL the other way.
class TListLink : public TComponent {
 public:
  explicit TListLink(TComponent* owner);

  TButton* MoveLR() const { return buttons_[bpMoveLR].button; }
  void SetMoveLR(TButton* button) { SetButton(bpMoveLR, button); }
  TButton* MoveRL() const { return buttons_[bpMoveRL].button; }
  void SetMoveRL(TButton* button) { SetButton(bpMoveRL, button); }
  TButton* MoveSelLR() const { return buttons_[bpMoveSelLR].button; }
  void SetMoveSelLR(TButton* button) { SetButton(bpMoveSelLR, button); }
  TButton* MoveSelRL() const { return buttons_[bpMoveSelRL].button; }
  void SetMoveSelRL(TButton* button) { SetButton(bpMoveSelRL, button); }
  TButton* CopyLR() const { return buttons_[bpCopyLR].button; }
  void SetCopyLR(TButton* button) { SetButton(bpCopyLR, button); }
  TButton* CopyRL() const { return buttons_[bpCopyRL].button; }
  void SetCopyRL(TButton* button) { SetButton(bpCopyRL, button); }
  TButton* CopySelLR() const { return buttons_[bpCopySelLR].button; }
  void SetCopySelLR(TButton* button) { SetButton(bpCopySelLR, button); }
  TButton* CopySelRL() const { return buttons_[bpCopySelRL].button; }
  void SetCopySelRL(TButton* button) { SetButton(bpCopySelRL, button); }

  // Which pair of lists the buttons act on; drops are handled whatever it says.
  TLinkMode LinkMode() const { return linkMode_; }
  void SetLinkMode(TLinkMode mode) { linkMode_ = mode; }

  TListBox* LList() const { return lList_; }
  void SetLList(TListBox* list);
  TListBox* RList() const { return rList_; }
  void SetRList(TListBox* list);
  TListView* LListView() const { return lListView_; }
  void SetLListView(TListView* view);
  TListView* RListView() const { return rListView_; }
  void SetRListView(TListView* view);

  TDragDropMode DragDropMode() const { return dragDropMode_; }
  void SetDragDropMode(TDragDropMode mode) { dragDropMode_ = mode; }

  // Fired, with the component as Sender, after items were added to a list.
  const TNotifyEvent& OnModified() const { return onModified_; }
  void SetOnModified(TNotifyEvent handler) { onModified_ = std::move(handler); }

  // GetVersionNumber as four dotted decimal parts, most significant first; writing is ignored.
  std::string Version() const;
  void SetVersion(const std::string& /*ignored*/) {}

  // Clears every reference to a component its owner is removing.
  void Notification(TComponent* component, TOperation operation) override;

  // One byte per part: major, minor, release, build.
  virtual std::uint32_t GetVersionNumber() const;

 protected:
  void MoveLRClick(TObject* Sender) { Click(bpMoveLR, Sender); }
  void MoveRLClick(TObject* Sender) { Click(bpMoveRL, Sender); }
  void MoveSelLRClick(TObject* Sender) { Click(bpMoveSelLR, Sender); }
  void MoveSelRLClick(TObject* Sender) { Click(bpMoveSelRL, Sender); }
  void CopyLRClick(TObject* Sender) { Click(bpCopyLR, Sender); }
  void CopyRLClick(TObject* Sender) { Click(bpCopyRL, Sender); }
  void CopySelLRClick(TObject* Sender) { Click(bpCopySelLR, Sender); }
  void CopySelRLClick(TObject* Sender) { Click(bpCopySelRL, Sender); }

  // A list accepts a drag only of the other list of the same kind.
  void LListDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void RListDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void LListViewDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void RListViewDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);

  // Dropped items land at the end of the list dropped on, whatever the drop position.
  void LListDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void RListDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void LListViewDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void RListViewDragDrop(TObject* Sender, TObject* Source, int X, int Y);

 private:
  enum ButtonProperty { bpMoveLR, bpMoveRL, bpMoveSelLR, bpMoveSelRL, bpCopyLR, bpCopyRL, bpCopySelLR, bpCopySelRL };
  enum class Action { MoveAll, MoveSelected, CopyAll, CopySelected };
  struct ButtonRole {
    void (TListLink::*handler)(TObject*);
    Action action;
    bool leftToRight;
  };
  struct ButtonSlot {
    TButton* button = nullptr;
    // The OnClick the button had when it was given to this property; unassigned for none.
    TNotifyEvent chained;
    // Set while the chained handler runs, so that a chain leading back here ends.
    bool chaining = false;
  };

  static const ButtonRole& RoleOf(ButtonProperty property);
  void SetButton(ButtonProperty property, TButton* button);
  void Click(ButtonProperty property, TObject* sender);
  template <typename List>
  void Run(Action action, List* source, List* target);
  void DropOnList(TListBox* source, TListBox* target, TObject* dragged);
  void DropOnView(TListView* source, TListView* target, TObject* dragged);
  void Modified();

  std::array<ButtonSlot, 8> buttons_;
  TLinkMode linkMode_ = lmListBox;
  TListBox* lList_ = nullptr;
  TListBox* rList_ = nullptr;
  TListView* lListView_ = nullptr;
  TListView* rListView_ = nullptr;
  TDragDropMode dragDropMode_ = ddCopy;
  TNotifyEvent onModified_;
};

}  // namespace quorvane
