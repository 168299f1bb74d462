/*
 * Builds Qt drag and drop events by hand and sends them straight to a control's event widget, so a
 * test needs neither a mouse nor a running drag. Entry comes first, then the move, then the drop,
 * and the first refusal ends the sequence.
 */
#include "tests/support_qt/drag_drop.h"

#include "controls/control.h"
#include "controls/drag_mime.h"

#include <QApplication>
#include <QDropEvent>

namespace quorvane {

bool SendDragOver(TControl& target, const QMimeData& data, QPoint point) {
  // Qt hands moves and the drop only to a widget that accepted the drag's entry.
  QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Each event starts out ignored, so a true result means that a handler accepted it.
  enter.ignore();
  QApplication::sendEvent(target.EventWidget(), &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  move.ignore();
  QApplication::sendEvent(target.EventWidget(), &move);
  return move.isAccepted();
}

// Sends no entry of its own: for Qt's usual order, SendDragOver comes first.
bool SendDrop(TControl& target, const QMimeData& data, QPoint point) {
  QDropEvent drop(QPointF(point), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QApplication::sendEvent(target.EventWidget(), &drop);
  return drop.isAccepted();
}

bool DragAndDrop(const TControl& source, TControl& target) {
  // The events carry a bare pointer to the data, so this local must outlive both calls.
  const auto data = MakeDragMimeData(source.DragId());
  return SendDragOver(target, *data) && SendDrop(target, *data);
}

}  // namespace quorvane
