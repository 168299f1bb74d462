#pragma once
// A program-wide function behind one of the desktop's services (message boxes, dialogs, the
// browser) that tests replace to read and answer what the program asks.
#include <functional>
#include <utility>

namespace quorvane {

template <typename Signature>
class TReplaceableFunction;

template <typename Result, typename... Args>
class TReplaceableFunction<Result(Args...)> {
 public:
  using Function = std::function<Result(Args...)>;

  explicit TReplaceableFunction(Function standard) : standard_(standard), current_(std::move(standard)) {}

  // Installs `function` and returns the one it replaces; an empty function brings back the standard.
  Function Replace(Function function) {
    Function previous = std::move(current_);
    current_ = function ? std::move(function) : standard_;
    return previous;
  }

  Result operator()(Args... args) const { return current_(std::forward<Args>(args)...); }

 private:
  Function standard_;
  Function current_;
};

}  // namespace quorvane
