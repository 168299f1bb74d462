/*
 * Shows a pixmap in a label and turns mouse presses into clicks. A filter on the label pairs each
 * release with an earlier press and calls Click, which runs the handler through Dispatch. The
 * filter never consumes an event, so the label still handles its mouse input.
 */
#include "controls/image.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPixmap>

#include "controls/dispatch.h"

namespace quorvane {

// Turns a press and a release over the label into one click.
class TImage::ClickFilter : public QObject {
 public:
  ClickFilter(TImage& image, QLabel& label) : QObject(&label), image_(image), label_(label) {
    label.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &label_) return false;
    if (event->type() == QEvent::MouseButtonPress) {
      pressed_ = true;
    } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
      pressed_ = false;
      const auto* release = static_cast<QMouseEvent*>(event);
      // Qt sends the release to the label that got the press even if the mouse has left it, so
      // letting go outside cancels the click.
      if (label_.rect().contains(release->position().toPoint())) image_.Click();
    }
    return false;
  }

 private:
  TImage& image_;
  QLabel& label_;
  bool pressed_ = false;
};

TImage::TImage(TComponent* owner, QLabel* widget) : TControl(owner, widget, false) {
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  clickFilter_ = new ClickFilter(*this, *widget);
}

TImage::~TImage() {
  // The label may outlive this control.
  delete clickFilter_;
}

QLabel* TImage::Label() const { return static_cast<QLabel*>(Widget()); }

void TImage::SetPicture(const QPixmap& picture, bool transparent) {
  QLabel* label = Label();
  if (!label) return;
  QPixmap shown = picture;
  if (transparent && !shown.isNull()) {
    const QColor key = shown.toImage().pixelColor(0, shown.height() - 1);
    shown.setMask(shown.createMaskFromColor(key, Qt::MaskInColor));
  }
  // A 400 by 200 picture in a 100 by 100 label becomes 100 by 50. The label's size is read now; a
  // later resize does not rescale.
  if (shown.width() > label->width() || shown.height() > label->height()) {
    shown = shown.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  label->setPixmap(shown);
}

void TImage::Click() {
  const TNotifyEvent handler = onClick_;
  Dispatch([&] { handler(this); });
}

}  // namespace quorvane
