#pragma once
// The moves of a journal as undo holds them: each folder once, the names side by side in one block,
// so that the moves of a rename of millions of documents take little more memory than their names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "journal/journal_line.h"
#include "platform/file_identity.h"

namespace quorvane {

struct TJournalMove {
  std::uint32_t folder = 0;  // index into Folders()
  std::string_view from;     // the old name in the folder
  std::string_view to;       // the new name in the folder
  std::optional<TFileIdentity> identity;
};

class TJournalMoves {
 public:
  void Append(const TJournalEntry& entry);
  // Takes back the latest announcement of this failed move among the last `searched` moves; false
  // when none of them is it.
  bool TakeBack(const TJournalEntry& failed, std::size_t searched);

  std::size_t Size() const { return moves_.size(); }
  bool Empty() const { return moves_.empty(); }
  TJournalMove At(std::size_t i) const;
  const std::vector<std::string>& Folders() const { return folders_; }
  // The moves as entries, for tests and small journals.
  std::vector<TJournalEntry> Entries() const;

 private:
  struct TRecord {
    std::uint64_t names = 0;  // offset of the old name in names_; the new one follows it
    std::uint32_t folder = 0;
    std::uint32_t fromLength = 0;
    std::uint32_t toLength = 0;
    bool identified = false;
    TFileIdentity identity;
  };
  std::vector<std::string> folders_;
  std::unordered_map<std::string, std::uint32_t> folderIndex_;
  std::string names_;
  std::vector<TRecord> moves_;
};

}  // namespace quorvane
