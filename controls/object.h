#pragma once

#include <memory>

namespace quorvane {

// Root of every class whose methods can be handed out as event handlers. Each object carries a
// lifetime token: method references bound to it hold only a weak reference to that token, so a
// control that outlives the object behind one of its handlers calls nothing.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // Expires when this object is destroyed.
  std::weak_ptr<const void> Lifetime() const { return alive_; }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

}  // namespace quorvane
