#pragma once

#include "controls/dispatch.h"

#include <string>
#include <vector>

namespace quorvane {

// Collects the messages that reach the application's error handler while it exists.
class ErrorCatcher {
 public:
  ErrorCatcher()
      : previous_(
            SetApplicationErrorHandler([this](std::exception_ptr e) { messages.push_back(ExceptionMessage(e)); })) {}
  ~ErrorCatcher() { SetApplicationErrorHandler(previous_); }
  ErrorCatcher(const ErrorCatcher&) = delete;
  ErrorCatcher& operator=(const ErrorCatcher&) = delete;

  std::vector<std::string> messages;

 private:
  ApplicationErrorHandler previous_;
};

}  // namespace quorvane
