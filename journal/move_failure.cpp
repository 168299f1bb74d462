#include "journal/move_failure.h"

#include <cerrno>
#include <system_error>

namespace quorvane {

std::string MoveFailureReason(int error) {
  // A no-replace move into a taken name fails with EEXIST, through a hard link as well.
  if (error == EEXIST || error == ENOTEMPTY) return kNameTakenReason;
  if (error == ENOENT) return kDocumentGoneReason;
  return std::system_category().message(error);
}

}  // namespace quorvane
