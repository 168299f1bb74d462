/*
 * Keeps an undo's progress as one line in a file named after the journal, the same file whether or
 * not the journal is marked undone.
 */
#include "journal/undo_state.h"

#include <filesystem>
#include <system_error>

#include "journal/journal_folder.h"
#include "journal/journal_limits.h"
#include "platform/file_paths.h"
#include "platform/own_file.h"

namespace quorvane {
namespace {

constexpr std::string_view kUndoStateExtension = ".undo-state";

}  // namespace

std::string UndoStatePath(const std::string& journal) {
  std::string stem = journal;
  // The order matters: "a.undone.jsonl" loses ".jsonl" first and then ".undone", so it gives
  // "a.undo-state" just as "a.jsonl" does.
  for (const std::string_view end : {std::string_view(".jsonl"), std::string_view(".undone")})
    if (stem.ends_with(end)) stem.resize(stem.size() - end.size());
  return stem + std::string(kUndoStateExtension);
}

bool WriteUndoState(const std::string& journal, const TUndoState& state) {
  return ReplaceOwnFile(UndoStatePath(journal), UndoStateLine(state));
}

std::optional<TUndoState> ReadUndoState(const std::string& journal) {
  const auto bytes = ReadOwnFile(UndoStatePath(journal), kMaxUndoStateBytes);
  // The closing newline shows that the line is whole; it is cut off before parsing.
  if (!bytes || bytes->empty() || bytes->size() > kMaxUndoStateBytes || !bytes->ends_with('\n')) return std::nullopt;
  return ParseUndoState(std::string_view(*bytes).substr(0, bytes->size() - 1));
}

void RemoveUndoState(const std::string& journal) {
  // Taking the error code keeps a failed removal from throwing.
  std::error_code ignored;
  std::filesystem::remove(FileSystemPath(UndoStatePath(journal)), ignored);
}

}  // namespace quorvane
