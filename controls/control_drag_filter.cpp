/*
 * Sits on a control's widget and sorts its events into two paths. Mouse events feed a small press,
 * move and release state that decides when BeginDrag is called; drag events are resolved to a
 * source object and put to DragOver, then DragDrop. Returning true keeps an event from the widget,
 * false lets it through.
 */
#include "controls/control_drag_filter.h"

#include "controls/drag_mime.h"

#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quorvane {

ControlDragFilter::ControlDragFilter(DragEventSink& control, QWidget& watched) : QObject(&watched), control_(control) {
  watched.installEventFilter(this);
}

bool ControlDragFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return MouseEvent(event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return DragEvent(event);
    default:
      return false;
  }
}

bool ControlDragFilter::MouseEvent(QEvent* event) {
  if (!control_.DragsOnMouseMove()) {
    pressed_ = false;
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (event->type() == QEvent::MouseButtonPress) {
    pressed_ = mouse->button() == Qt::LeftButton;
    pressPoint_ = mouse->position().toPoint();
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    pressed_ = false;
    return false;
  }
  // A move counts only after a left press seen here and while that button is still down.
  if (!pressed_ || !(mouse->buttons() & Qt::LeftButton)) return false;
  // While the button is held the control is being dragged, not drag-selected.
  if ((mouse->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared before the call, because a drag runs its own event loop and the release may never
    // arrive here.
    pressed_ = false;
    control_.BeginDrag();
  }
  return true;
}

bool ControlDragFilter::DragEvent(QEvent* event) {
  auto* drag = static_cast<QDropEvent*>(event);
  TObject* source = DragSourceOf(drag->mimeData());
  if (!source) return false;
  const QPoint point = drag->position().toPoint();
  // A drop is also reported as dsDragMove: the handler is asked once more, and a refusal at that
  // point prevents DragDrop.
  const TDragState state = event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove;
  if (!control_.DragOver(source, point, state)) {
    drag->ignore();
    return true;
  }
  drag->acceptProposedAction();
  if (event->type() == QEvent::Drop) control_.DragDrop(source, point);
  return true;
}

}  // namespace quorvane
