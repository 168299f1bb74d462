#pragma once
// A picture control over a QLabel: shows a bitmap at its own size in the top-left corner of its
// area (scaled down in proportion only when it does not fit), optionally transparent, and reports
// mouse clicks.
#include <QObject>
#include <functional>

class QLabel;
class QPixmap;

namespace quorvane {

class TImage : public QObject {
 public:
  // Takes over `label` (owned by its parent as before); the wrapper lives as long as the label.
  explicit TImage(QLabel* label);

  // Shows `picture`; with `transparent`, the colour of its bottom-left pixel becomes see-through.
  void SetPicture(const QPixmap& picture, bool transparent);

  QLabel* Control() const { return label_; }

  // Runs when a mouse button is pressed and released over the picture; Sender is this image.
  std::function<void(TImage* sender)> OnClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* label_;
  bool pressed_ = false;
};

}  // namespace quorvane
