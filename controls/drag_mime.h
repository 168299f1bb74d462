#pragma once

#include <QMimeData>

#include <cstdint>
#include <memory>

#include "controls/object.h"

namespace quorvane {

// Objects that can be dragged within this process, each under a number of its own.
std::uint64_t RegisterDragSource(TObject& source);
void UnregisterDragSource(std::uint64_t id);

// The data a drag carries: the number of the object being dragged.
std::unique_ptr<QMimeData> MakeDragMimeData(std::uint64_t sourceId);

// The dragged object named by the data, or null when the data names none that is registered in
// this process.
TObject* DragSourceOf(const QMimeData* data);

}  // namespace quorvane
