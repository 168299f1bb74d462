#pragma once
// The live state of a PowerPoint 97 document: the edit the Current User stream leads to, and the
// persist object directory its chain of edits gives ([MS-PPT] 2.1.2), which says where in the
// document stream each persist object (the document, each slide, ...) starts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/record_stream.h"
#include "storage/structured_storage.h"

namespace quorvane::ppt {

class TPersistDirectory {
 public:
  // The most edits followed back from the live one.
  static constexpr std::size_t kMaxUserEdits = 4096;
  // The most bytes of persist directories kept for one document (a million objects).
  static constexpr std::size_t kMaxDirectoryBytes = 4 * 1024 * 1024;

  // The directory of the live edit; nothing when the Current User stream holds no plain
  // CurrentUserAtom (an encrypted document has another header token) or its offset leads to no
  // edit. The chain of older edits ends at the first that cannot be read or was seen before.
  static std::optional<TPersistDirectory> ReadLive(TStorageStream& currentUser, TRecordStream& document);

  // The persist object of the document itself (docPersistIdRef of the live edit).
  std::uint32_t DocumentPersistId() const { return documentPersistId_; }
  // Where the persist object starts in the document stream, by the newest edit that lists it.
  std::optional<std::uint32_t> OffsetOf(std::uint32_t persistId) const;

 private:
  std::uint32_t documentPersistId_ = 0;
  std::vector<std::vector<std::uint8_t>> directories_;  // the PersistDirectoryAtom bodies, newest first
};

// The record of that persist object when it starts a record of type `type` inside the stream.
std::optional<TRecord> PersistObject(TRecordStream& document, const TPersistDirectory& directory,
                                     std::uint32_t persistId, std::uint16_t type);

}  // namespace quorvane::ppt
