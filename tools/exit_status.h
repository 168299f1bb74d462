#pragma once
// The exit statuses of quorvane-cli, one type for every command.

namespace quorvane::cli {

enum class TExitStatus : int {
  // All went well.
  Success = 0,
  // The command went through, but some of its documents failed: a rename (rename), a read
  // (props), an entry that could not be restored (undo).
  SomeFailed = 1,
  // The command could not do what was asked: a wrong command, option or path count, a journal that
  // could not be written, nothing to undo, or a document, folder or name that ended the command.
  Failed = 2,
};

inline int ExitCode(TExitStatus status) { return static_cast<int>(status); }

}  // namespace quorvane::cli
