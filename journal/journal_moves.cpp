/*
 * Keeps moves as fixed-size records pointing into a shared block of names and a folder list.
 * Appending extends these together, and reading rebuilds a move from its record. A failed move is
 * dropped by matching records from the newest back.
 */
#include "journal/journal_moves.h"

#include <algorithm>

namespace quorvane {

void TJournalMoves::Append(const TJournalEntry& entry) {
  // The offered index is stored only for a new folder, and equals the position push_back then
  // gives it.
  auto [folder, added] = folderIndex_.try_emplace(entry.folder, static_cast<std::uint32_t>(folders_.size()));
  if (added) folders_.push_back(entry.folder);
  TRecord record;
  // Taken before the names are added: after "ab" and "c", the next record starts at 3.
  record.names = names_.size();
  record.folder = folder->second;
  // Lines are bounded, so a name's length fits 32 bits.
  record.fromLength = static_cast<std::uint32_t>(entry.from.size());
  record.toLength = static_cast<std::uint32_t>(entry.to.size());
  record.identified = entry.identity.has_value();
  if (entry.identity) record.identity = *entry.identity;
  names_ += entry.from;
  names_ += entry.to;
  moves_.push_back(record);
}

// The returned names are views into names_, valid only until the next Append, which may reallocate
// it.
TJournalMove TJournalMoves::At(std::size_t i) const {
  const TRecord& record = moves_[i];
  const std::string_view names(names_);
  TJournalMove move;
  move.folder = record.folder;
  move.from = names.substr(record.names, record.fromLength);
  move.to = names.substr(record.names + record.fromLength, record.toLength);
  if (record.identified) move.identity = record.identity;
  return move;
}

bool TJournalMoves::TakeBack(const TJournalEntry& failed, std::size_t searched) {
  const auto folder = folderIndex_.find(failed.folder);
  if (folder == folderIndex_.end()) return false;
  searched = std::min(searched, moves_.size());
  for (std::size_t back = 1; back <= searched; ++back) {
    const std::size_t i = moves_.size() - back;
    const TJournalMove move = At(i);
    // Identity is not compared, because the writer records failed moves without one.
    if (move.folder == folder->second && move.from == failed.from && move.to == failed.to) {
      // Its names stay in the block: a failed move's line is short, and the block is freed as one.
      moves_.erase(moves_.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

std::vector<TJournalEntry> TJournalMoves::Entries() const {
  std::vector<TJournalEntry> entries;
  for (std::size_t i = 0; i < moves_.size(); ++i) {
    const TJournalMove move = At(i);
    entries.push_back({folders_[move.folder], std::string(move.from), std::string(move.to), move.identity, true});
  }
  return entries;
}

}  // namespace quorvane
