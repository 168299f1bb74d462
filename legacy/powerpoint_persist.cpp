/*
 * Locates the persist objects of a PowerPoint document by following its chain of edits from the
 * newest to the oldest. ReadLive takes the offset of the live edit from the Current User stream,
 * then walks the edits in the document stream and keeps the body of each persist directory it
 * meets. OffsetOf searches those bodies in that same order, so a newer edit's offset for an object
 * hides an older one. PersistObject turns an id into a record and checks its type before handing
 * it out.
 */
#include "legacy/powerpoint_persist.h"

#include <span>
#include <unordered_set>

#include "legacy/powerpoint_records.h"
#include "platform/little_endian.h"

namespace quorvane::ppt {
namespace {

// [MS-PPT] 2.3.2 CurrentUserAtom: after the header, size (4 bytes), headerToken (4) and
// offsetToCurrentEdit (4). The token of an encrypted document differs.
constexpr std::size_t kCurrentUserFieldBytes = 12;
constexpr std::size_t kHeaderTokenAt = 4;
constexpr std::size_t kCurrentEditAt = 8;
constexpr std::uint32_t kPlainHeaderToken = 0xE391C05F;

// [MS-PPT] 2.3.3 UserEditAtom: 28 bytes of fields; an encrypted document's edit adds
// encryptSessionPersistIdRef (4 more).
constexpr std::size_t kUserEditFieldBytes = 0x1C;
constexpr std::size_t kOffsetLastEditAt = 8;
constexpr std::size_t kOffsetPersistDirectoryAt = 12;
constexpr std::size_t kDocPersistIdRefAt = 16;

// [MS-PPT] 2.3.5 PersistDirectoryEntry: persistId in the low 20 bits, cPersist in the high 12,
// then cPersist offsets of 4 bytes each.
constexpr std::uint32_t kPersistIdBits = 20;
constexpr std::uint32_t kPersistIdMask = (1u << kPersistIdBits) - 1;
constexpr std::size_t kPersistOffsetBytes = 4;

// The two offsets are positions in the document stream, while docPersistIdRef is an id that still
// has to be looked up through OffsetOf.
struct TUserEdit {
  std::uint32_t offsetLastEdit = 0;
  std::uint32_t offsetPersistDirectory = 0;
  std::uint32_t docPersistIdRef = 0;
  bool encrypted = false;
};

std::optional<std::uint32_t> CurrentEditOffset(TStorageStream& currentUser) {
  TRecordStream records(currentUser);
  const std::optional<TRecord> atom = records.RecordAt(0);
  if (!atom || atom->type != kCurrentUserAtom) return std::nullopt;
  const auto fields = records.BodyStart(*atom, kCurrentUserFieldBytes);
  // A token that cannot be read compares unequal to the plain one, so it is refused here too.
  if (!fields || LittleEndianAt<std::uint32_t>(*fields, kHeaderTokenAt) != kPlainHeaderToken) return std::nullopt;
  return LittleEndianAt<std::uint32_t>(*fields, kCurrentEditAt);
}

std::optional<TUserEdit> UserEditAt(TRecordStream& document, std::uint32_t offset) {
  const std::optional<TRecord> atom = document.RecordAt(offset);
  if (!atom || atom->type != kUserEditAtom) return std::nullopt;
  const auto fields = document.BodyStart(*atom, kUserEditFieldBytes);
  if (!fields) return std::nullopt;
  TUserEdit edit;
  // The dereferences rely on BodyStart having given all 28 bytes; the furthest field read here
  // ends at byte 20.
  edit.offsetLastEdit = *LittleEndianAt<std::uint32_t>(*fields, kOffsetLastEditAt);
  edit.offsetPersistDirectory = *LittleEndianAt<std::uint32_t>(*fields, kOffsetPersistDirectoryAt);
  edit.docPersistIdRef = *LittleEndianAt<std::uint32_t>(*fields, kDocPersistIdRefAt);
  // Told by length alone: a 28-byte body is plain, a 32-byte one carries the extra reference.
  edit.encrypted = atom->length > kUserEditFieldBytes;
  return edit;
}

}  // namespace

std::optional<TPersistDirectory> TPersistDirectory::ReadLive(TStorageStream& currentUser, TRecordStream& document) {
  const std::optional<std::uint32_t> liveOffset = CurrentEditOffset(currentUser);
  if (!liveOffset) return std::nullopt;
  TPersistDirectory directory;
  std::size_t directoryBytes = 0;
  std::unordered_set<std::uint32_t> visited;
  // [MS-PPT] 2.1.2: the live edit first, then each older one by offsetLastEdit (0 ends the chain).
  for (std::uint32_t offset = *liveOffset; visited.size() < kMaxUserEdits && visited.insert(offset).second;) {
    const std::optional<TUserEdit> edit = UserEditAt(document, offset);
    if (!edit) break;
    // The loop condition has already inserted this offset, so a size of 1 means the first edit.
    const bool live = visited.size() == 1;
    if (live && edit->encrypted) return std::nullopt;  // the objects are encrypted: nothing to read
    if (live) directory.documentPersistId_ = edit->docPersistIdRef;
    // An offset that leads to some other record only loses this edit's directory; the walk still
    // goes on to older edits.
    const std::optional<TRecord> atom = document.RecordAt(edit->offsetPersistDirectory);
    if (atom && atom->type == kPersistDirectoryAtom) {
      // Each body may use only what the earlier ones left of the bound: after 3 MiB, 1 MiB
      // remains.
      auto body = document.Body(*atom, kMaxDirectoryBytes - directoryBytes);
      if (!body) break;  // past the directories' bound, or unreadable: older edits are not followed
      directoryBytes += body->size();
      directory.directories_.push_back(std::move(*body));
    }
    if (edit->offsetLastEdit == 0) break;
    offset = edit->offsetLastEdit;
  }
  if (directory.directories_.empty()) return std::nullopt;
  return directory;
}

std::optional<std::uint32_t> TPersistDirectory::OffsetOf(std::uint32_t persistId) const {
  for (const std::vector<std::uint8_t>& entries : directories_) {
    const std::span<const std::uint8_t> bytes(entries);
    std::size_t at = 0;
    while (const std::optional<std::uint32_t> entry = LittleEndianAt<std::uint32_t>(bytes, at)) {
      at += sizeof(std::uint32_t);
      const std::uint32_t first = *entry & kPersistIdMask;
      const std::uint32_t count = *entry >> kPersistIdBits;
      // Leaves this directory only; the older ones are still searched.
      if (count > (bytes.size() - at) / kPersistOffsetBytes) break;  // runs past the directory
      // For example, entry 0x00300005 has first 5 and count 3, covering ids 5 to 7; id 6 is read 4
      // bytes past `at`.
      if (persistId >= first && persistId - first < count) {
        return LittleEndianAt<std::uint32_t>(bytes, at + (persistId - first) * kPersistOffsetBytes);
      }
      at += count * kPersistOffsetBytes;
    }
  }
  return std::nullopt;
}

std::optional<TRecord> PersistObject(TRecordStream& document, const TPersistDirectory& directory,
                                     std::uint32_t persistId, std::uint16_t type) {
  const std::optional<std::uint32_t> offset = directory.OffsetOf(persistId);
  if (!offset) return std::nullopt;
  std::optional<TRecord> record = document.RecordAt(*offset);
  // The offset comes from the file and may point at anything, so the record must match the
  // expected type and be a container.
  if (!record || record->type != type || !record->IsContainer()) return std::nullopt;
  return record;
}

}  // namespace quorvane::ppt
