#pragma once
// The journal file a rename writes as it goes, so that it can be undone even after a crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "journal/journal_limits.h"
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
  //
  // No file of the journal grows past `partBytes`: before a line would pass it, the file is synced
  // and closed and the journal goes on in its next part, "....part<k>.jsonl" (k from 2), which
  // undo finds beside the first. Tests set a small bound; kMaxJournalBytes is what readers take.
  static std::unique_ptr<TJournalWriter> Create(const std::string& folder, std::string& error,
                                                std::size_t partBytes = kMaxJournalBytes);
  ~TJournalWriter() override;
  TJournalWriter(const TJournalWriter&) = delete;
  TJournalWriter& operator=(const TJournalWriter&) = delete;

  // The first part's path, which the journal is known by.
  const std::string& Path() const { return path_; }
  // How many files the journal has so far.
  std::size_t Parts() const { return part_; }

  // Keeps the line of the move: the real path of the folder, the two names and the identity of
  // the file under the old name.
  bool BeforeMove(const std::string& from, const std::string& to) override;
  // Writes the lines kept since the last commit and syncs the file to the disk once (fdatasync), and
  // each part it filled before going on in the next.
  bool Commit() override;
  // The line of a failed move goes to the system at once; no sync waits for it, since the document
  // still standing under its old name tells undo the same.
  bool MoveFailed(const std::string& from, const std::string& to) override;
  // Writes the end line ({"end": true, ...}) and closes the file; a journal of a rename that moved
  // nothing is removed, every part of it, as it holds nothing to undo.
  bool Finish(bool anyMoved) override;
  std::string Error() const override { return error_; }

 private:
  TJournalWriter(std::string folder, std::string path, std::unique_ptr<TAppendFile> file, std::size_t partBytes)
      : folder_(std::move(folder)), path_(std::move(path)), file_(std::move(file)), partBytes_(partBytes) {}
  // Writes whole lines, going on in a new part before a line that would pass the bound.
  bool WriteLines(std::string_view lines);
  // Writes into the open part, its first line before the first bytes.
  bool Write(std::string_view text);
  bool WriteAll(std::string_view text);
  bool NextPart();
  bool Fail(const std::string& what, std::error_code error);
  const std::string& RealFolder(const std::string& folder);
  std::string Line(const std::string& from, const std::string& to, bool moved, bool identify);

  std::string folder_;
  std::string path_;
  std::unique_ptr<TAppendFile> file_;
  std::size_t partBytes_;
  std::size_t part_ = 1;
  std::size_t written_ = 0;  // bytes in the open part
  std::uint64_t moves_ = 0;  // announced and not failed
  std::string pending_;      // lines kept for the next commit
  std::map<std::string, std::string> realFolders_;
  std::unordered_map<std::string, TFileIdentity> arriving_;  // new path -> the document announced to it
  std::string error_;
};

}  // namespace quorvane
