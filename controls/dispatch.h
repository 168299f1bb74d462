#pragma once

#include <exception>
#include <functional>
#include <string>

namespace quorvane {

// What the application does with an exception that escaped an event handler.
using ApplicationErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the handler and returns the one it replaces; an empty handler restores the default,
// which writes the exception's message to stderr.
ApplicationErrorHandler SetApplicationErrorHandler(ApplicationErrorHandler handler);

// The message an exception carries, for showing to the user.
std::string ExceptionMessage(std::exception_ptr error);

// Every call from Qt into an event handler goes through here. Qt's event loop must never be
// unwound by an exception, so whatever the call raises goes to the application's error handler.
// Returns false when the call raised.
bool Dispatch(const std::function<void()>& call) noexcept;

}  // namespace quorvane
