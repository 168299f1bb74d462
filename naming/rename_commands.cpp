#include "naming/rename_commands.h"

namespace quorvane {

std::string RenameFailureMessage(const std::string& oldPath) { return "Could not rename file:" + oldPath; }

}  // namespace quorvane
