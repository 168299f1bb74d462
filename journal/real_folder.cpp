/*
 * Opens a folder by its path once and keeps the handle, so that later looks at names go through
 * it. Construction ends either with a handle and the folder's identity or with no handle and a
 * problem text, and Look finds nothing in the second case.
 */
#include "journal/real_folder.h"

#include <system_error>

namespace quorvane {
namespace {

std::string OpenProblem(std::error_code error, const std::string& path) {
  if (error == std::errc::too_many_symbolic_link_levels || error == std::errc::not_a_directory)
    return "the folder's real path is no longer " + path;
  if (error == std::errc::no_such_file_or_directory) return "the folder " + path + " is no longer there";
  return "cannot open the folder " + path + ": " + error.message();
}

}  // namespace

TRealFolder::TRealFolder(const std::string& path) {
  TRealFolderRefusal refusal = TRealFolderRefusal::None;
  std::error_code error;
  handle_ = OpenRealFolder(path, refusal, error);
  // The empty name asks for the folder's own status; a folder that opened but gives none is closed
  // below and counts as not open.
  const auto status = handle_ == kNoFolder ? std::nullopt : LookAt(handle_, "");
  if (status) {
    identity_ = status->identity;
    return;
  }
  CloseFolder(handle_);
  handle_ = kNoFolder;
  switch (refusal) {
    case TRealFolderRefusal::NotAbsolute:
      problem_ = "the folder " + path + " is not an absolute path";
      break;
    case TRealFolderRefusal::DotComponent:
      problem_ = "the folder " + path + " holds a . or .. component";
      break;
    default:
      // With no error code set, the problem reads as a missing folder.
      problem_ = OpenProblem(error ? error : std::make_error_code(std::errc::no_such_file_or_directory), path);
  }
}

TRealFolder::~TRealFolder() { CloseFolder(handle_); }

TRealFolder::TRealFolder(TRealFolder&& other) noexcept
    : handle_(other.handle_), identity_(other.identity_), problem_(std::move(other.problem_)) {
  // Without this both destructors would close the same handle.
  other.handle_ = kNoFolder;
}

std::optional<TNameStatus> TRealFolder::Look(const std::string& name) const {
  if (handle_ == kNoFolder) return std::nullopt;
  return LookAt(handle_, name);
}

}  // namespace quorvane
