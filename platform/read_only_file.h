#pragma once
// Files opened for reading at any offset, shared with the programs that go on reading, writing,
// renaming or removing them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace quorvane {

struct TReadPart {
  std::uint8_t* bytes;
  std::size_t length;
};

// Whether a file may be trusted with what it says (the rename journal does): only the user's own
// regular file that no one else can write.
enum class TFileTrust { Trusted, NotRegular, NotOwn, OthersMayWrite };

class TReadOnlyFile {
 public:
  TReadOnlyFile() = default;
  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // Opens a document: through links, never waiting (a FIFO does not hang). A folder fails with
  // std::errc::is_a_directory, anything else that is no regular file with no_such_device.
  [[nodiscard]] std::error_code Open(const std::string& path);
  // Opens a file of the program's own (the journal): a link itself fails with
  // too_many_symbolic_link_levels; whatever else is there opens, for Trust() to judge.
  [[nodiscard]] std::error_code OpenOwn(const std::string& path);

  // The size when the file was opened.
  std::uint64_t Size() const { return size_; }
  // Judged by OpenOwn only: a document's read needs no owner, and asking costs a system call.
  TFileTrust Trust() const { return trust_; }

  // One system read at `offset` into the parts in order: the bytes read (0 at the end of the file),
  // or 0 with `error` set (std::errc::interrupted: try again).
  std::size_t ReadAt(std::uint64_t offset, std::span<TReadPart> parts, std::error_code& error);

 private:
  void Close();
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  std::uint64_t size_ = 0;
  TFileTrust trust_ = TFileTrust::NotRegular;
};

}  // namespace quorvane
