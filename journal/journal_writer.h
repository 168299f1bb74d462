#pragma once
// The journal file a rename writes as it goes, so that it can be undone even after a crash.
#include <memory>
#include <string>

#include "journal/move_journal.h"

namespace quorvane {

class TJournalWriter : public TMoveJournal {
 public:
  // Creates a new journal in `folder` (made, with its parents, when missing), named
  // <yyyymmdd-hhmmss>-<pid>.jsonl after the time in UTC and the process; a name that is taken
  // already, by a journal or by one marked undone, gets a sequence number (-2, -3, ...), so no
  // journal is ever opened twice or replaced.
  // Null, with `error` saying why, when the journal cannot be made.
  static std::unique_ptr<TJournalWriter> Create(const std::string& folder, std::string& error);
  ~TJournalWriter() override;
  TJournalWriter(const TJournalWriter&) = delete;
  TJournalWriter& operator=(const TJournalWriter&) = delete;

  const std::string& Path() const { return path_; }

  // Each line goes to the operating system with write(2) before this returns: a process that dies
  // after it leaves the line in the file.
  bool BeforeMove(const std::string& from, const std::string& to) override;
  bool MoveFailed(const std::string& from, const std::string& to) override;
  // Syncs the file to the disk and closes it; a journal of a rename that moved nothing is removed,
  // as it holds nothing to undo.
  bool Finish(bool anyMoved) override;
  std::string Error() const override { return error_; }

 private:
  TJournalWriter(std::string path, int file) : path_(std::move(path)), file_(file) {}
  bool WriteLine(const std::string& line);
  bool Fail(const std::string& what, int error);

  std::string path_;
  int file_;
  std::string error_;
};

}  // namespace quorvane
