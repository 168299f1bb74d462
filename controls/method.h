#pragma once

#include "controls/object.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace quorvane {

// A method reference: one handler of one object, as events hold them. It can be copied, tested
// for being assigned, compared for identity (the same member of the same object) and called.
// A reference whose TObject has been destroyed counts as unassigned; calling it does nothing.
template <typename... Args>
class TMethod {
 public:
  TMethod() = default;

  template <typename T>
  TMethod(T* object, void (T::*member)(Args...))
      : target_(object ? std::make_shared<const Member<T>>(object, member) : nullptr) {}

  // A handler that is no member of an object; it is identical only to itself and its copies.
  static TMethod FromFunction(std::function<void(Args...)> function) {
    TMethod method;
    if (function) method.target_ = std::make_shared<const Function>(std::move(function));
    return method;
  }

  bool Assigned() const { return target_ && target_->Alive(); }

  void operator()(Args... args) const {
    if (target_) target_->Call(args...);
  }

  friend bool operator==(const TMethod& a, const TMethod& b) {
    if (!a.target_ || !b.target_) return a.target_ == b.target_;
    return a.target_->SameAs(*b.target_);
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void Call(Args... args) const = 0;
    virtual bool SameAs(const Target& other) const = 0;
    virtual bool Alive() const = 0;
  };

  template <typename T>
  struct Member final : Target {
    Member(T* object, void (T::*member)(Args...)) : object(object), member(member) {
      if constexpr (std::is_base_of_v<TObject, T>) lifetime = object->Lifetime();
    }

    void Call(Args... args) const override {
      if (Alive()) (object->*member)(args...);
    }

    bool Alive() const override {
      if constexpr (std::is_base_of_v<TObject, T>) return !lifetime.expired();
      return true;
    }

    bool SameAs(const Target& other) const override {
      const auto* that = dynamic_cast<const Member*>(&other);
      // Comparing the lifetimes tells a destroyed object from a new one at the same address.
      return that && that->object == object && that->member == member && !lifetime.owner_before(that->lifetime) &&
             !that->lifetime.owner_before(lifetime);
    }

    T* object;
    void (T::*member)(Args...);
    std::weak_ptr<const void> lifetime;
  };

  struct Function final : Target {
    explicit Function(std::function<void(Args...)> function) : function(std::move(function)) {}
    void Call(Args... args) const override { function(args...); }
    bool Alive() const override { return true; }
    bool SameAs(const Target& other) const override { return this == &other; }
    std::function<void(Args...)> function;
  };

  std::shared_ptr<const Target> target_;
};

}  // namespace quorvane
