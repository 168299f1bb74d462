#include "controls/button.h"

#include "controls/dispatch.h"

namespace quorvane {

TButton::TButton(TComponent* owner, QPushButton* widget)
    : TControl(owner, widget ? widget : new QPushButton, widget == nullptr) {
  clicked_ = QObject::connect(Button(), &QPushButton::clicked, [this] { Click(); });
}

TButton::~TButton() {
  // A button from the form may outlive this control.
  QObject::disconnect(clicked_);
}

QPushButton* TButton::Button() const { return static_cast<QPushButton*>(Widget()); }

void TButton::Click() {
  // A copy, so that a handler which replaces OnClick does not destroy itself while it runs.
  const TNotifyEvent handler = onClick_;
  Dispatch([&] { handler(this); });
}

}  // namespace quorvane
