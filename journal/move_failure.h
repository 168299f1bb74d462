#pragma once
// Why a move of a document failed, in words a user understands; shared by renaming and undoing.
#include <string>

namespace quorvane {

inline constexpr const char* kNameTakenReason = "a file of that name already exists";
inline constexpr const char* kDocumentGoneReason = "the document is no longer there";

// The reason for a failed MoveFileNoReplace from its errno: the two common cases in our own words,
// every other one in the system's.
std::string MoveFailureReason(int error);

}  // namespace quorvane
