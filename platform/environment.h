#pragma once
// Setting and clearing the process's environment variables, on every system.
#include <optional>
#include <string>

namespace quorvane {

// Sets `name` to `value`, or removes it for nullopt.
void SetEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

}  // namespace quorvane
