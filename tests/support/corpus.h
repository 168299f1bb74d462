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

// The shared folder `name` (corpus, corpus-packages) beside the project or beside its worktree
// folder, or the folder the environment variable `variable` names when it is set.
inline std::optional<std::filesystem::path> SharedDir(const char* name, const char* variable) {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (const char* dir = std::getenv(variable)) candidates.emplace_back(dir);
  candidates.push_back(fs::path(SourceDir()) / "../shared" / name);
  candidates.push_back(fs::path(SourceDir()) / "../../shared" / name);
  for (const auto& dir : candidates) {
    if (fs::is_directory(dir)) return fs::canonical(dir);
  }
  return std::nullopt;
}

// The real compound files: QUORVANE_CORPUS when set, else ../shared/corpus.
inline std::optional<std::filesystem::path> CorpusDir() { return SharedDir("corpus", "QUORVANE_CORPUS"); }
// The real OOXML and OpenDocument packages: QUORVANE_PACKAGE_CORPUS when set, else
// ../shared/corpus-packages.
inline std::optional<std::filesystem::path> PackageCorpusDir() {
  return SharedDir("corpus-packages", "QUORVANE_PACKAGE_CORPUS");
}

}  // namespace quorvane::test
