#pragma once
// A folder opened by its real path, so that looking at names and moving them stays inside that very
// folder, whatever a link on the way leads to later.
#include <optional>
#include <string>

#include "platform/file_identity.h"

namespace quorvane {

class TRealFolder {
 public:
  // Opens `path` by OpenRealFolder: a relative path, a "." or ".." component, a link on the way
  // and a missing folder are refused, with Problem() saying why.
  explicit TRealFolder(const std::string& path);
  ~TRealFolder();
  TRealFolder(TRealFolder&& other) noexcept;
  TRealFolder& operator=(TRealFolder&&) = delete;
  TRealFolder(const TRealFolder&) = delete;
  TRealFolder& operator=(const TRealFolder&) = delete;

  bool IsOpen() const { return handle_ != kNoFolder; }
  const std::string& Problem() const { return problem_; }
  TFolderHandle Handle() const { return handle_; }
  const TFileIdentity& Identity() const { return identity_; }

  // What stands under `name` in the folder (a link itself, not what it leads to); nullopt when
  // nothing does.
  std::optional<TNameStatus> Look(const std::string& name) const;

 private:
  TFolderHandle handle_ = kNoFolder;
  TFileIdentity identity_;
  std::string problem_;
};

}  // namespace quorvane
