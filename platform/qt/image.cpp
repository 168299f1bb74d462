/*
 * Shows a pixmap in a label and turns the label's mouse events into clicks, through an event
 * filter that lets each event travel on to the label.
 */
#include "platform/qt/image.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace quorvane {

TImage::TImage(QLabel* label) : QObject(label), label_(label) {
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->installEventFilter(this);
}

void TImage::SetPicture(const QPixmap& picture, bool transparent) {
  QPixmap shown = picture;
  if (transparent && !shown.isNull()) {
    // The mask is made at full size, before any scaling: smooth scaling blends neighbouring
    // colours, and the exact colour match would then miss the blended edge pixels.
    const QColor key = shown.toImage().pixelColor(0, shown.height() - 1);
    shown.setMask(shown.createMaskFromColor(key, Qt::MaskInColor));
  }
  if (shown.width() > label_->width() || shown.height() > label_->height()) {
    shown = shown.scaled(label_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  label_->setPixmap(shown);
}

bool TImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched != label_) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    pressed_ = true;
  } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
    // Any release ends the press, so one outside the label's rectangle gives no click.
    pressed_ = false;
    const auto* release = static_cast<QMouseEvent*>(event);
    if (label_->rect().contains(release->position().toPoint()) && OnClick) OnClick(this);
  }
  return false;
}

}  // namespace quorvane
