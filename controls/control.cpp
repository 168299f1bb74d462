/*
 * Binds a component to a Qt widget and lets it be dragged and dropped on. Each control holds a
 * drag id from construction to destruction, and a drag started here carries that id rather than a
 * pointer. Mouse and drag events come in through the filter on EventWidget(), which calls
 * BeginDrag, DragOver and DragDrop.
 */
#include "controls/control.h"

#include "controls/control_drag_filter.h"
#include "controls/dispatch.h"
#include "controls/drag_mime.h"

#include <QAbstractScrollArea>
#include <QDrag>

namespace quorvane {
TControl::TControl(TComponent* owner, QWidget* widget, bool ownsWidget)
    : TComponent(owner), widget_(widget), ownsWidget_(ownsWidget), dragId_(RegisterDragSource(*this)) {
  if (QWidget* events = EventWidget()) dragFilter_ = new ControlDragFilter(*this, *events);
}

TControl::~TControl() {
  UnregisterDragSource(dragId_);
  // The filter refers to this control, so it must go even when the form's widget stays. The
  // pointer is already null if Qt destroyed the widget first.
  delete dragFilter_;
  if (ownsWidget_) delete widget_;
}

QWidget* TControl::EventWidget() const {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data())) return area->viewport();
  return widget_;
}

void TControl::SetOnDragOver(TDragOverEvent handler) {
  onDragOver_ = std::move(handler);
  if (!onDragOver_.Assigned() || !widget_) return;
  widget_->setAcceptDrops(true);
  EventWidget()->setAcceptDrops(true);
}

bool TControl::DragOver(TObject* source, QPoint point, TDragState state) {
  // Without a handler no drop is welcome; a handler sees Accept set and may refuse.
  if (!onDragOver_.Assigned()) return false;
  bool accept = true;
  const TDragOverEvent handler = onDragOver_;
  const bool completed = Dispatch([&] { handler(this, source, point.x(), point.y(), state, accept); });
  // A handler that throws counts as a refusal, even if it had left accept true.
  return completed && accept;
}

void TControl::DragDrop(TObject* source, QPoint point) {
  const TDragDropEvent handler = onDragDrop_;
  Dispatch([&] { handler(this, source, point.x(), point.y()); });
}

void TControl::BeginDrag() {
  if (!widget_) return;
  // Qt disposes of the drag object once the drag is over.
  auto* drag = new QDrag(widget_);
  drag->setMimeData(MakeDragMimeData(dragId_).release());
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

}  // namespace quorvane
