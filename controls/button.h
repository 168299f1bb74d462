#pragma once

#include "controls/control.h"

#include <QMetaObject>
#include <QPushButton>

namespace quorvane {

// A push button; a click calls OnClick with the button as Sender.
class TButton : public TControl {
 public:
  // Wraps the given button, or makes one of its own when given none.
  explicit TButton(TComponent* owner, QPushButton* widget = nullptr);
  ~TButton() override;

  QPushButton* Button() const;

  const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

  // What a click does; also the way to press the button from code.
  void Click();

 private:
  TNotifyEvent onClick_;
  QMetaObject::Connection clicked_;
};

}  // namespace quorvane
