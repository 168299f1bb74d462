#pragma once

#include <QMimeData>
#include <QPoint>

namespace quorvane {

class TControl;

// Qt's own drag-and-drop events, sent to where the target control receives them. Each returns
// whether the target accepted the event; a drag over is its entry followed by a move.
bool SendDragOver(TControl& target, const QMimeData& data, QPoint point = QPoint(5, 5));
bool SendDrop(TControl& target, const QMimeData& data, QPoint point = QPoint(5, 5));

// A drag of the source control arriving over the target and dropped there; returns whether the
// drop was accepted.
bool DragAndDrop(const TControl& source, TControl& target);

}  // namespace quorvane
