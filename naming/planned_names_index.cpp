#include "naming/planned_names_index.h"

#include <functional>

#include "platform/file_paths.h"

namespace quorvane {
namespace {

// The (folder, name) split that the list test compares rows against.
std::pair<std::string, std::string> SplitCandidate(const std::string& candidate) {
  return {ExtractFilePath(candidate), ExtractFileName(candidate)};
}

}  // namespace

// Names that are one on this system's file systems (on Windows, in any case) are one key.
std::size_t TPlannedNamesIndex::TKeyHash::operator()(const TKey& key) const {
  const std::size_t first = TNameHash{}(key.first);
  return first ^ (TNameHash{}(key.second) + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
}

bool TPlannedNamesIndex::TKeyEqual::operator()(const TKey& a, const TKey& b) const {
  return TSameName{}(a.first, b.first) && TSameName{}(a.second, b.second);
}

TPlannedNamesIndex::TPlannedNamesIndex(const TRenameRows& rows, TFileExistsTest fileExists)
    : fileExists_(std::move(fileExists)) {
  planned_.reserve(rows.Count());
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    if (!rows.NewFilename(row).empty()) ++planned_[{rows.Path(row), rows.NewFilename(row)}];
  }
}

bool TPlannedNamesIndex::IsPlanned(const TKey& name) const { return planned_.contains(name); }

bool TPlannedNamesIndex::IsFree(const std::string& path) {
  // The own document, in whatever case this system takes as the same name, leaves its name free.
  return (TSameName{}(path, ownDocument_) || !fileExists_(path)) && !IsPlanned(SplitCandidate(path));
}

std::uint64_t TPlannedNamesIndex::FirstFreeNumber(const std::string& stem, const std::string& extension,
                                                  std::uint64_t first) {
  const std::uint64_t free = FirstFreeOnDiskAndInList(stem, extension, first);
  // Every number below `free` is taken; the own document's number only on disk, unless a row plans it.
  const std::uint64_t own = OwnNumber(stem, extension);
  if (own >= first && own < free && !IsPlanned(SplitCandidate(ownDocument_))) return own;
  return free;
}

std::uint64_t TPlannedNamesIndex::OwnNumber(const std::string& stem, const std::string& extension) const {
  if (ownDocument_.size() <= stem.size() + extension.size() || !ownDocument_.starts_with(stem) ||
      !ownDocument_.ends_with(extension))
    return 0;
  const std::string digits = ownDocument_.substr(stem.size(), ownDocument_.size() - stem.size() - extension.size());
  // Only the digits a number is written with: no sign, no leading zero, at most 19 digits.
  constexpr std::size_t kMaxDigits = 19;
  if (digits.size() > kMaxDigits || digits.front() == '0' ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoull(digits);
}

std::uint64_t TPlannedNamesIndex::FirstFreeOnDiskAndInList(const std::string& stem, const std::string& extension,
                                                           std::uint64_t first) {
  TStemMemo& memo = memos_[{stem, extension}];
  // A pass numbers every stem from the same first number; none below it is ever tried.
  if (memo.next < first) memo.next = first;
  // A released number is below every number not yet tried, so the smallest one still free wins.
  while (!memo.released.empty()) {
    const std::uint64_t n = *memo.released.begin();
    const TKey name = SplitCandidate(stem + std::to_string(n) + extension);
    if (!IsPlanned(name)) return n;
    memo.released.erase(memo.released.begin());
    takenBy_[name].emplace_back(&memo, n);
  }
  // Ends: the disk and the list hold finitely many names.
  for (;; ++memo.next, memo.nextFreeOnDisk = false) {
    const std::string candidate = stem + std::to_string(memo.next) + extension;
    if (!memo.nextFreeOnDisk) {
      if (fileExists_(candidate)) continue;
      memo.nextFreeOnDisk = true;
    }
    const TKey name = SplitCandidate(candidate);
    if (!IsPlanned(name)) return memo.next;
    takenBy_[name].emplace_back(&memo, memo.next);
  }
}

void TPlannedNamesIndex::Replace(const std::string& path, const std::string& oldFilename,
                                 const std::string& newFilename) {
  if (oldFilename == newFilename) return;
  if (!newFilename.empty()) ++planned_[{path, newFilename}];
  const auto old = oldFilename.empty() ? planned_.end() : planned_.find({path, oldFilename});
  if (old != planned_.end() && --old->second == 0) {
    planned_.erase(old);
    Release({path, oldFilename});
  }
}

void TPlannedNamesIndex::Release(const TKey& name) {
  const auto holders = takenBy_.find(name);
  if (holders == takenBy_.end()) return;
  for (const auto& [memo, n] : holders->second) memo->released.insert(n);
  takenBy_.erase(holders);
}

}  // namespace quorvane
