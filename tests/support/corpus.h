#pragma once
// Where the test programs find the project's sources and the shared corpus of real compound files
// (many broken on purpose), which sits beside the project and may be absent.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {

// The project's source folder, as ctest hands it over; "." when run by hand.
inline std::string SourceDir() {
  const char* dir = std::getenv("QUORVANE_SOURCE_DIR");
  return dir ? dir : ".";
}

// QUORVANE_CORPUS when set, else the corpus beside the project or beside its worktree folder.
inline std::optional<std::filesystem::path> CorpusDir() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (const char* dir = std::getenv("QUORVANE_CORPUS")) candidates.emplace_back(dir);
  candidates.push_back(fs::path(SourceDir()) / "../shared/corpus");
  candidates.push_back(fs::path(SourceDir()) / "../../shared/corpus");
  for (const auto& dir : candidates) {
    if (fs::is_directory(dir)) return fs::canonical(dir);
  }
  return std::nullopt;
}

}  // namespace quorvane::test
