#include "journal/journal_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <tuple>

#include "platform/append_file.h"
#include "platform/file_paths.h"

namespace quorvane {
namespace {

constexpr std::string_view kJournalExtension = ".jsonl";
constexpr std::string_view kUndoneExtension = ".undone.jsonl";
constexpr std::string_view kPartInfix = ".part";

struct TFoundJournal {
  TJournalFile file;
  std::string started;  // yyyymmddhhmmss and the nanoseconds (zeros for journals named to the second)
  long process = 0;
  long sequence = 1;
  std::map<long, std::string> parts;  // part number -> path
};

// Journal names: the time the rename started, the process, a sequence number when that name was
// taken, the part from the second on, the undone mark.
const std::regex& JournalName() {
  static const std::regex name(
      R"(((\d{8})-(\d{6})(?:\.(\d{9}))?-(\d{1,9})(?:-(\d{1,9}))?)(?:\.part(\d{1,9}))?(\.undone)?\.jsonl)");
  return name;
}

std::string Stem(const std::string& path) {
  return path.ends_with(kJournalExtension) ? path.substr(0, path.size() - kJournalExtension.size()) : path;
}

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
  return Stem(path) + std::string(kUndoneExtension);
}

std::string JournalPartPath(const std::string& first, std::size_t part) {
  std::string stem = Stem(first);
  if (stem.ends_with(".undone")) stem.resize(stem.size() - std::string_view(".undone").size());
  return stem + std::string(kPartInfix) + std::to_string(part) + std::string(kJournalExtension);
}

const std::string& PartFile(const std::vector<TJournalPart>& parts, std::size_t number, const std::string& otherwise) {
  const auto part =
      std::find_if(parts.begin(), parts.end(), [number](const TJournalPart& p) { return p.number == number; });
  return part == parts.end() ? otherwise : part->path;
}

std::vector<TJournalFile> ListJournals(const std::string& folder) {
  std::map<std::string, TFoundJournal> byName;  // by the name without part and mark
  std::error_code code;
  for (const auto& item : std::filesystem::directory_iterator(FileSystemPath(folder), code)) {
    std::smatch match;
    const std::string fileName = item.path().filename().string();
    if (!std::regex_match(fileName, match, JournalName()) || !item.is_regular_file(code)) continue;
    // A rename killed before its first batch reached the disk leaves an empty file: no move to undo.
    if (item.file_size(code) == 0 && !code) continue;
    const long part = match[7].matched ? std::stol(match[7]) : 1;
    TFoundJournal& journal = byName[match[1]];
    journal.parts[part] = item.path().string();
    const std::string day = match[2], clock = match[3];
    const std::string nanoseconds = match[4].matched ? match[4].str() : "000000000";
    journal.file.time = day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2) + " " + clock.substr(0, 2) +
                        ":" + clock.substr(2, 2) + ":" + clock.substr(4, 2) +
                        (match[4].matched ? "." + nanoseconds.substr(0, 3) : "");
    if (part == 1) journal.file.undone = match[8].matched;
    journal.started = day + clock + nanoseconds;
    journal.process = std::stol(match[5]);
    if (match[6].matched) journal.sequence = std::stol(match[6]);
  }
  std::vector<TFoundJournal> found;
  for (auto& [name, journal] : byName) {
    // Parts count from 1 without a gap; the last one found tells how many there are at least.
    const std::string& first = journal.parts.begin()->second;
    for (long part = 1; part <= journal.parts.rbegin()->first; ++part) {
      const auto at = journal.parts.find(part);
      if (at != journal.parts.end()) {
        journal.file.parts.push_back({static_cast<std::size_t>(part), at->second});
      } else {
        journal.file.missing.push_back(part == 1 ? (std::filesystem::path(folder) / (name + ".jsonl")).string()
                                                 : JournalPartPath(first, static_cast<std::size_t>(part)));
      }
    }
    journal.file.path = first;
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

TJournalFile JournalOf(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  std::smatch match;
  if (std::regex_match(name, match, JournalName())) {
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    const std::string wanted = (std::filesystem::path(folder) / name).string();
    for (TJournalFile& journal : ListJournals(folder)) {
      for (const TJournalPart& part : journal.parts)
        if (part.path == wanted) return journal;
    }
  }
  TJournalFile single;
  single.path = path;
  single.undone = IsUndoneJournalPath(path);
  single.parts = {{1, path}};
  return single;
}

}  // namespace quorvane
