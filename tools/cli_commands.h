#pragma once
// The subcommands of quorvane-cli. Each takes the arguments after its own name and returns the
// process's exit status.
#include <string>
#include <vector>

namespace quorvane::cli {

using Arguments = std::vector<std::string>;

// props FILE...: one JSON object per path with whether it qualifies and its summary properties.
int Props(const Arguments& paths);

}  // namespace quorvane::cli
