#pragma once
// Runs quorvane-cli as a program and catches what it says. Its state (the rename journals) goes to
// a temporary folder unless a test names another: XDG_STATE_HOME and HOME never reach the real home.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"

namespace quorvane::test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Variables to set (or, for nullopt, to unset) for the run, over the test's own environment.
using Environment = std::map<std::string, std::optional<std::string>>;

// A state folder of the whole test program, for tests that do not look at the journals.
const std::string& SharedStateHome();

CliRun RunCli(std::vector<std::string> arguments, const Environment& environment = {});

inline std::string WriteDocument(const TempFolder& folder, const std::string& name, const std::string& title,
                                 const std::string& author = "") {
  return folder.Write(name, SummaryDocument(title, author));
}

// A file with the compound-file signature whose header cannot be followed.
inline std::string WriteBrokenDocument(const TempFolder& folder, const std::string& name) {
  std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  bytes.resize(512, '\xff');
  return folder.Write(name, bytes);
}

// A path below a test's folder as the program spells it: the host's separator between the names.
inline std::string Native(std::string path) {
  for (char& c : path) {
    if (c == '/') c = kPathSeparator;
  }
  return path;
}

// One tab-separated row of plan's output for a document of `folder`.
inline std::string Line(const TempFolder& folder, const std::string& original, const std::string& renamed) {
  return folder.Path() + "\t" + original + "\t" + renamed + "\n";
}

}  // namespace quorvane::test
