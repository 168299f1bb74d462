#pragma once
// What renaming tells the journal: each move before it is made, each move that then failed, and the
// end. The journal file implements it; tests wrap it to stop a rename midway.
#include <string>

namespace quorvane {

class TMoveJournal {
 public:
  virtual ~TMoveJournal() = default;
  // Records the move about to be made. False when the record could not be written: the move must
  // not be made then, since it could not be undone.
  virtual bool BeforeMove(const std::string& from, const std::string& to) = 0;
  // Records that the move just announced did not happen.
  virtual bool MoveFailed(const std::string& from, const std::string& to) = 0;
  // After the last move. `anyMoved` tells whether any move happened.
  virtual bool Finish(bool anyMoved) = 0;
  // Why the last call returned false.
  virtual std::string Error() const = 0;
};

}  // namespace quorvane
