#pragma once
// What renaming tells the journal: the moves of the next batch before any of them is made, that
// they must now last, each move that then failed, and the end. The journal file implements it;
// tests wrap it to stop a rename midway.
#include <cstddef>
#include <string>

namespace quorvane {

// The most moves announced by one commit. A failed move's record follows its announcement within
// two commits' records: the next batch is committed while a batch's documents move.
inline constexpr std::size_t kMaxMovesPerCommit = 256;

class TMoveJournal {
 public:
  virtual ~TMoveJournal() = default;
  // Records a move about to be made. False when the record could not be made: the move must not be
  // made then, since it could not be undone.
  virtual bool BeforeMove(const std::string& from, const std::string& to) = 0;
  // Makes the records of every move announced so far last on the disk. The moves are made only
  // after it returned true. It may run on another thread while the previous batch's documents
  // move; no other call overlaps it.
  virtual bool Commit() = 0;
  // Records that an announced move did not happen.
  virtual bool MoveFailed(const std::string& from, const std::string& to) = 0;
  // After the last move. `anyMoved` tells whether any move happened.
  virtual bool Finish(bool anyMoved) = 0;
  // Why the last call returned false.
  virtual std::string Error() const = 0;
};

}  // namespace quorvane
