/*
 * Runs event handlers behind a barrier that turns exceptions into a false result. A caught
 * exception goes to the one process-wide handler, and to stderr if that handler throws too.
 */
#include "controls/dispatch.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace quorvane {
namespace {

void WriteToStandardError(std::exception_ptr error) {
  std::fprintf(stderr, "%s\n", ExceptionMessage(std::move(error)).c_str());
}

ApplicationErrorHandler& CurrentHandler() {
  static ApplicationErrorHandler handler = WriteToStandardError;
  return handler;
}

}  // namespace

ApplicationErrorHandler SetApplicationErrorHandler(ApplicationErrorHandler handler) {
  // Keeps the stored handler callable, so Dispatch need not test for an empty one.
  if (!handler) handler = WriteToStandardError;
  return std::exchange(CurrentHandler(), std::move(handler));
}

std::string ExceptionMessage(std::exception_ptr error) {
  try {
    // Rethrowing is the way to reach the exception's type; a null pointer must not be rethrown and
    // falls through to the general text.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}

bool Dispatch(const std::function<void()>& call) noexcept {
  try {
    call();
    return true;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    try {
      CurrentHandler()(error);
    } catch (...) {
      // The error handler itself failed; the message must still not be lost.
      WriteToStandardError(error);
    }
    return false;
  }
}

}  // namespace quorvane
