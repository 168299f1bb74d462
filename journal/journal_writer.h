#pragma once
// The journal file a rename writes as it goes, so that it can be undone even after a crash.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "journal/move_journal.h"
#include "platform/append_file.h"
#include "platform/file_identity.h"

namespace quorvane {

class TJournalWriter : public TMoveJournal {
 public:
  // Creates a new journal in `folder` (made, with its parents, when missing), named
  // <yyyymmdd-hhmmss.nnnnnnnnn>-<pid>.jsonl after the time in UTC to the nanosecond and the
  // process, and writes its first line; a name that is taken already, by a journal or by one marked
  // undone, gets a sequence number (-2, -3, ...), so no journal is ever opened twice or replaced.
  // Null, with `error` saying why, when the journal cannot be made.
  static std::unique_ptr<TJournalWriter> Create(const std::string& folder, std::string& error);
  ~TJournalWriter() override;
  TJournalWriter(const TJournalWriter&) = delete;
  TJournalWriter& operator=(const TJournalWriter&) = delete;

  const std::string& Path() const { return path_; }

  // Keeps the line of the move: the real path of the folder, the two names and the identity of
  // the file under the old name.
  bool BeforeMove(const std::string& from, const std::string& to) override;
  // Writes the lines kept since the last commit and syncs the file to the disk once (fdatasync).
  bool Commit() override;
  // The line of a failed move goes to the system at once; no sync waits for it, since the document
  // still standing under its old name tells undo the same.
  bool MoveFailed(const std::string& from, const std::string& to) override;
  // Closes the file; a journal of a rename that moved nothing is removed, as it holds nothing to undo.
  bool Finish(bool anyMoved) override;
  std::string Error() const override { return error_; }

 private:
  TJournalWriter(std::string path, std::unique_ptr<TAppendFile> file);
  bool Write(const std::string& text);
  bool Fail(const std::string& what, std::error_code error);
  const std::string& RealFolder(const std::string& folder);
  std::string Line(const std::string& from, const std::string& to, bool moved, bool identify);

  std::string path_;
  std::unique_ptr<TAppendFile> file_;
  std::string pending_;  // lines kept for the next commit
  std::map<std::string, std::string> realFolders_;
  std::unordered_map<std::string, TFileIdentity> arriving_;  // new path -> the document announced to it
  std::string error_;
};

}  // namespace quorvane
