#pragma once

#include "controls/component.h"
#include "controls/control_drag_filter.h"
#include "controls/events.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace quorvane {

enum TDragMode { dmManual, dmAutomatic };

// A component shown as a Qt widget. The widget either comes from the window's form (and stays
// Qt's to destroy) or is made by the control itself, which then destroys it too.
class TControl : public TComponent, private DragEventSink {
 public:
  ~TControl() override;

  // Null once Qt has destroyed a widget the control did not own.
  QWidget* Widget() const { return widget_; }

  // Under dmAutomatic, pressing the mouse on the control and moving it starts a drag of this
  // control, which other controls receive through OnDragOver and OnDragDrop.
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode) { dragMode_ = mode; }
  void BeginDrag() override;

  const TDragOverEvent& OnDragOver() const { return onDragOver_; }
  void SetOnDragOver(TDragOverEvent handler);
  const TDragDropEvent& OnDragDrop() const { return onDragDrop_; }
  void SetOnDragDrop(TDragDropEvent handler) { onDragDrop_ = std::move(handler); }

  // What Qt's drag events turn into: whether a drop of Source at the point is welcome, and the
  // drop itself. Both call the handlers through the dispatch point.
  bool DragOver(TObject* source, QPoint point, TDragState state) override;
  void DragDrop(TObject* source, QPoint point) override;

  // A number naming this control within this process, carried by the drags it starts.
  std::uint64_t DragId() const { return dragId_; }

  // Where the mouse and drag events arrive: the viewport of a scrolling view, else the widget.
  QWidget* EventWidget() const;

 protected:
  TControl(TComponent* owner, QWidget* widget, bool ownsWidget);

 private:
  bool DragsOnMouseMove() const override { return dragMode_ == dmAutomatic; }

  QPointer<QWidget> widget_;
  bool ownsWidget_;
  QPointer<ControlDragFilter> dragFilter_;
  TDragMode dragMode_ = dmManual;
  TDragOverEvent onDragOver_;
  TDragDropEvent onDragDrop_;
  std::uint64_t dragId_;
};

}  // namespace quorvane
