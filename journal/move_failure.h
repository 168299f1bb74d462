#pragma once
// Why a move of a document failed, in words a user understands; shared by renaming and undoing.
#include <string>
#include <system_error>

namespace quorvane {

inline constexpr const char* kNameTakenReason = "a file of that name already exists";
inline constexpr const char* kDocumentGoneReason = "the document is no longer there";
inline constexpr const char* kNotTheDocumentReason = "not the document that was renamed";

// The reason for a failed MoveFileNoReplace from its error: the two common cases in our own words,
// every other one in the system's.
std::string MoveFailureReason(std::error_code error);

}  // namespace quorvane
