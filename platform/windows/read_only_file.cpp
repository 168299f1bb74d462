/*
 * Opens files for positioned reads and judges who else could change them. Open follows links and
 * refuses folders and devices; OpenOwn refuses a link, but opens a folder or device and records it
 * as NotRegular in trust_. For a regular file OpenOwn takes the verdict from TrustOf, which
 * compares the owner with the process's user and then goes through the access list. After either
 * open succeeds, ReadAt reads at explicit offsets, and size_ stays as it was at the open.
 */
#include "platform/read_only_file.h"

#include <aclapi.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/system_error.h"
#include "platform/windows/wide_text.h"

namespace quorvane {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Rights that let a holder change what the file says, or who may.
constexpr ACCESS_MASK kWriteRights =
    FILE_WRITE_DATA | FILE_APPEND_DATA | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
// One ReadFile takes a DWORD count.
constexpr std::size_t kMaxReadBytes = 1U << 30;

// The user the process runs as; nullptr when the system does not say.
std::unique_ptr<std::byte[]> ProcessUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  // The first call has no buffer and is expected to fail; it only tells the size needed. If it
  // leaves the size at 0, the user counts as unknown.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  auto user = std::make_unique<std::byte[]>(size);
  const bool known = size > 0 && GetTokenInformation(token, TokenUser, user.get(), size, &size);
  CloseHandle(token);
  return known ? std::move(user) : nullptr;
}

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) { return IsWellKnownSid(sid, type) != FALSE; }

// A SID whose holders are the user or stand above every user anyway.
bool IsUserOrSystem(PSID sid, PSID user) {
  // The owner rights SID stands for whoever owns the file, and TrustOf has already matched the
  // owner with the user before the list is looked at.
  return EqualSid(sid, user) || IsWellKnown(sid, WinLocalSystemSid) || IsWellKnown(sid, WinBuiltinAdministratorsSid) ||
         IsWellKnown(sid, WinCreatorOwnerRightsSid);
}

bool OthersMayWrite(const ACL* dacl, PSID user) {
  if (dacl == nullptr) return true;  // no list at all: everyone may do everything
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    // An entry that cannot be read counts as one that lets others write.
    if (!GetAce(const_cast<ACL*>(dacl), i, &entry)) return true;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    // An inherit-only entry applies to children, not to this object. Deny entries are passed over
    // too, so an allow entry counts even where a deny entry takes the same right away.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    // The SID is stored inside the entry, and SidStart is merely its first DWORD.
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    if ((allowed->Mask & kWriteRights) != 0 && !IsUserOrSystem(sid, user)) return true;
  }
  return false;
}

// The owner and the access list, as POSIX judges owner and mode bits.
TFileTrust TrustOf(HANDLE file) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                      &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return TFileTrust::NotOwn;
  }
  const auto user = ProcessUser();
  PSID userSid = user ? reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid : nullptr;
  TFileTrust trust = TFileTrust::Trusted;
  // Ownership comes first, since an owner can rewrite the access list whatever it says now. An
  // unknown user or a missing owner counts as NotOwn.
  if (userSid == nullptr || owner == nullptr || !EqualSid(owner, userSid)) {
    trust = TFileTrust::NotOwn;
  } else if (OthersMayWrite(dacl, userSid)) {
    trust = TFileTrust::OthersMayWrite;
  }
  // owner and dacl point into the descriptor, so it is freed only after both have been judged.
  LocalFree(descriptor);
  return trust;
}

}  // namespace

TReadOnlyFile::~TReadOnlyFile() { Close(); }

// nullptr is the one mark of a closed file, so closing twice does no harm. The opens turn
// INVALID_HANDLE_VALUE away before handle_ is set.
void TReadOnlyFile::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

std::error_code TReadOnlyFile::Open(const std::string& path) {
  Close();
  const auto wide = WidePath(path);
  if (!wide) return ErrnoError(path.empty() ? ENOENT : EINVAL);
  // Backup semantics open a folder too, so that it is told apart from a missing file.
  HANDLE file =
      CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
  handle_ = file;
  FILE_STANDARD_INFO info{};
  std::error_code refusal;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    refusal = ErrnoError(ENODEV);
  } else if (!GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info)) {
    refusal = LastWindowsError();
  } else if (info.Directory) {
    refusal = ErrnoError(EISDIR);
  }
  // The refusal is already stored, so closing the handle cannot disturb the error it was made
  // from.
  if (refusal) {
    Close();
    return refusal;
  }
  size_ = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
  return {};
}

std::error_code TReadOnlyFile::OpenOwn(const std::string& path) {
  Close();
  const auto wide = WidePath(path);
  if (!wide) return ErrnoError(path.empty() ? ENOENT : EINVAL);
  HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ | READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
  handle_ = file;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  FILE_STANDARD_INFO info{};
  if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
      !GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info)) {
    // Taken before Close, which may change the thread's last error.
    const std::error_code error = LastWindowsError();
    Close();
    return error;
  }
  if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    Close();
    return ErrnoError(ELOOP);
  }
  size_ = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
  trust_ = info.Directory || GetFileType(file) != FILE_TYPE_DISK ? TFileTrust::NotRegular : TrustOf(file);
  return {};
}

// Needs an open file. It may return fewer bytes than the parts hold, since one call reads at most
// kMaxReadBytes, so a caller that wants them all must ask again from where it stopped.
std::size_t TReadOnlyFile::ReadAt(std::uint64_t offset, std::span<TReadPart> parts, std::error_code& error) {
  error.clear();
  // File offsets are signed 64-bit numbers in Windows, so a larger one lies past the end of any
  // file and gives 0 bytes without an error.
  if (parts.empty() || offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return 0;
  std::size_t total = 0;
  for (const TReadPart& part : parts) total += part.length;
  // ReadFile fills one buffer: several parts are read as one and then spread over them.
  std::vector<std::uint8_t> gathered(parts.size() > 1 ? total : 0);
  std::uint8_t* target = parts.size() > 1 ? gathered.data() : parts[0].bytes;
  OVERLAPPED at{};
  // The offset is handed over in two halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  if (!ReadFile(handle_, target, static_cast<DWORD>(std::min(total, kMaxReadBytes)), &got, &at)) {
    // With an explicit offset, a read that starts at or past the end fails with this code; it is
    // reported as 0 bytes, not as an error.
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    error = LastWindowsError();
    return 0;
  }
  if (parts.size() > 1) {
    std::size_t spread = 0;
    for (const TReadPart& part : parts) {
      if (spread >= got) break;
      // With two parts of 4096 bytes and 5000 bytes read, the first takes 4096 and the second 904.
      // Parts after the last byte read are left untouched.
      const std::size_t take = std::min<std::size_t>(part.length, got - spread);
      std::memcpy(part.bytes, gathered.data() + spread, take);
      spread += take;
    }
  }
  return got;
}

}  // namespace quorvane
