#include "journal/move_failure.h"

namespace quorvane {

std::string MoveFailureReason(std::error_code error) {
  // A no-replace move into a taken name fails with EEXIST, through a hard link as well.
  if (error == std::errc::file_exists || error == std::errc::directory_not_empty) return kNameTakenReason;
  if (error == std::errc::no_such_file_or_directory) return kDocumentGoneReason;
  return error.message();
}

}  // namespace quorvane
