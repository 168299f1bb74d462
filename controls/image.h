#pragma once
// A picture control over a QLabel: shows a bitmap at its own size in the top-left corner of its
// area (scaled down in proportion only when it does not fit), optionally see-through, and reports
// mouse clicks.
#include <QLabel>
#include <QPointer>

#include "controls/control.h"

class QPixmap;

namespace quorvane {

class TImage : public TControl {
 public:
  // Wraps the label from the window's form; the label stays Qt's to destroy.
  TImage(TComponent* owner, QLabel* widget);
  ~TImage() override;

  QLabel* Label() const;

  // Shows `picture`; with `transparent`, the colour of its bottom-left pixel becomes see-through.
  void SetPicture(const QPixmap& picture, bool transparent);

  // A mouse button pressed and released over the picture; Sender is this image.
  const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
  void Click();

 private:
  class ClickFilter;

  TNotifyEvent onClick_;
  QPointer<QObject> clickFilter_;
};

}  // namespace quorvane
