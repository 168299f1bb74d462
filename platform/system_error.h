#pragma once
// The system's error codes as the rest of the program sees them: errno values in
// std::generic_category, so that one comparison (error == std::errc::file_exists) and one message
// hold on every system. On Windows the calls' own codes are mapped at this boundary; a code with no
// errno of the same meaning (a sharing violation, say) keeps its Windows code and message.
#include <string>
#include <system_error>

namespace quorvane {

// The error of an errno value.
std::error_code ErrnoError(int error);

// The system's message for an errno value.
std::string ErrnoMessage(int error);

#ifdef _WIN32
// The error of a Windows error code (GetLastError, or an NTSTATUS turned into one).
std::error_code WindowsError(unsigned long code);
// The error of the last failed Windows call.
std::error_code LastWindowsError();
#endif

}  // namespace quorvane
