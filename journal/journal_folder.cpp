#include "journal/journal_folder.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <tuple>

#include "platform/append_file.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

constexpr std::string_view kJournalExtension = ".jsonl";
constexpr std::string_view kUndoneExtension = ".undone.jsonl";

struct TFoundJournal {
  TJournalFile file;
  std::string started;  // yyyymmddhhmmss and the nanoseconds (zeros for journals named to the second)
  long process = 0;
  long sequence = 1;
};

}  // namespace

std::string JournalFolder(std::string& error) {
  std::string missing;
  const std::string state = StateFolder(missing);
  if (state.empty()) {
    error = missing + " for the journal";
    return "";
  }
  return (FileSystemPath(state) / "journal").string();
}

bool IsUndoneJournalPath(const std::string& path) { return path.ends_with(kUndoneExtension); }

std::string UndoneJournalPath(const std::string& path) {
  if (IsUndoneJournalPath(path)) return path;
  const std::string stem =
      path.ends_with(kJournalExtension) ? path.substr(0, path.size() - kJournalExtension.size()) : path;
  return stem + std::string(kUndoneExtension);
}

std::vector<TJournalFile> ListJournals(const std::string& folder) {
  static const std::regex name(R"((\d{8})-(\d{6})(?:\.(\d{9}))?-(\d{1,9})(?:-(\d{1,9}))?(\.undone)?\.jsonl)");
  std::vector<TFoundJournal> found;
  std::error_code code;
  for (const auto& item : std::filesystem::directory_iterator(FileSystemPath(folder), code)) {
    std::smatch match;
    const std::string fileName = item.path().filename().string();
    if (!std::regex_match(fileName, match, name) || !item.is_regular_file(code)) continue;
    // A rename killed before its first batch reached the disk leaves an empty file: no move to undo.
    if (item.file_size(code) == 0 && !code) continue;
    const std::string day = match[1], clock = match[2];
    const std::string nanoseconds = match[3].matched ? match[3].str() : "000000000";
    TFoundJournal journal;
    journal.file.path = item.path().string();
    journal.file.time = day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2) + " " + clock.substr(0, 2) +
                        ":" + clock.substr(2, 2) + ":" + clock.substr(4, 2) +
                        (match[3].matched ? "." + nanoseconds.substr(0, 3) : "");
    journal.file.undone = match[6].matched;
    journal.started = day + clock + nanoseconds;
    journal.process = std::stol(match[4]);
    if (match[5].matched) journal.sequence = std::stol(match[5]);
    found.push_back(std::move(journal));
  }
  // By when the rename started, as its name says; one process's journals of one instant by their
  // sequence. Never by when a file was last written: undoing or copying a journal changes that.
  std::sort(found.begin(), found.end(), [](const TFoundJournal& a, const TFoundJournal& b) {
    return std::tie(a.started, a.sequence, a.process, a.file.path) >
           std::tie(b.started, b.sequence, b.process, b.file.path);
  });
  std::vector<TJournalFile> journals;
  for (TFoundJournal& journal : found) journals.push_back(std::move(journal.file));
  return journals;
}

}  // namespace quorvane
