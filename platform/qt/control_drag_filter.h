#pragma once

#include <QObject>
#include <QPoint>

namespace quorvane {

class TControl;

// Turns Qt's mouse and drag-and-drop events on a control's widget into the control's drag
// events. Only drags that carry a control of ours are taken; any other drag (files from the
// shell, say) goes on to the widget and its parents untouched.
class ControlDragFilter final : public QObject {
public:
    // Lives as a child of the watched widget; the control deletes it when it goes first.
    ControlDragFilter(TControl& control, QWidget& watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseEvent(QEvent* event);
    bool DragEvent(QEvent* event);

    TControl& control_;
    bool pressed_ = false;
    QPoint pressPoint_;
};

} // namespace quorvane
