#pragma once

#include <QObject>
#include <QPoint>

#include "controls/events.h"

namespace quorvane {

// What a control does with the events the filter turns out.
class DragEventSink {
 public:
  // Whether pressing the mouse on the control and moving it starts a drag of it.
  virtual bool DragsOnMouseMove() const = 0;
  virtual void BeginDrag() = 0;
  // Whether a drop of source at the point is welcome, and the drop itself.
  virtual bool DragOver(TObject* source, QPoint point, TDragState state) = 0;
  virtual void DragDrop(TObject* source, QPoint point) = 0;

 protected:
  ~DragEventSink() = default;
};

// Turns Qt's mouse and drag-and-drop events on a control's widget into the control's drag
// events. Only drags that carry a control of ours are taken; any other drag (files from the
// shell, say) goes on to the widget and its parents untouched.
class ControlDragFilter final : public QObject {
 public:
  // Lives as a child of the watched widget; the control deletes it when it goes first.
  ControlDragFilter(DragEventSink& control, QWidget& watched);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool MouseEvent(QEvent* event);
  bool DragEvent(QEvent* event);

  DragEventSink& control_;
  bool pressed_ = false;
  QPoint pressPoint_;
};

}  // namespace quorvane
