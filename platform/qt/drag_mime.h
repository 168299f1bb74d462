#pragma once

#include <QMimeData>

#include <memory>

namespace quorvane {

class TControl;

// The data a drag of one of our controls carries: which control is being dragged.
std::unique_ptr<QMimeData> MakeDragMimeData(const TControl& source);

// The dragged control named by the data, or null when the data names none that is alive in this
// process.
TControl* DragSourceOf(const QMimeData* data);

} // namespace quorvane
