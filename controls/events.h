#pragma once

#include "controls/method.h"

namespace quorvane {

// The event shapes of the controls. Sender is the control that raises the event.
using TNotifyEvent = TMethod<TObject* /*Sender*/>;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Source is the control being dragged; the handler sets Accept to allow a drop here.
using TDragOverEvent =
    TMethod<TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState /*State*/, bool& /*Accept*/>;
using TDragDropEvent = TMethod<TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/>;

}  // namespace quorvane
