/*
 * Lets libzip read a zip out of a ByteSource and hands out its entries by name. libzip pulls bytes
 * through TSourceState::Callback, and an exception of the source waits in pending until
 * RethrowSourceError raises it on the C++ side. ReadPieces does the inflating, in bounded pieces
 * and under the read deadline; Read gathers those pieces into one string. After a failed libzip
 * call the source's own error goes first, and only without one is the zip reported as corrupt.
 */
#include "packages/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "storage/read_deadline.h"
#include "storage/storage_error.h"

namespace quorvane {
namespace {

// Also the most a sink gets in one call, as the buffer in ReadPieces has this size.
constexpr std::size_t kInflatePieceBytes = 64 * 1024;

zip_t* Archive(void* archive) { return static_cast<zip_t*>(archive); }

[[noreturn]] void RaiseCorrupt(const std::string& what, const char* detail) {
  throw EStorageError(EStorageError::kCorrupt, what + ": " + detail);
}

}  // namespace

// What libzip's source callback works on: the byte source, a read position, and an error of the
// byte source kept to be raised again once libzip has returned.
struct TZipArchive::TSourceState {
  std::shared_ptr<ByteSource> source;
  zip_uint64_t position = 0;
  zip_error_t error{};
  std::exception_ptr pending;

  // A command that fails returns -1 and leaves its reason in error, which libzip then fetches with
  // ZIP_SOURCE_ERROR.
  static zip_int64_t Callback(void* userData, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& state = *static_cast<TSourceState*>(userData);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        state.position = 0;
        return 0;
      case ZIP_SOURCE_READ:
        return state.ReadInto(static_cast<std::uint8_t*>(data), length);
      case ZIP_SOURCE_CLOSE:
      // Nothing is released here: the state belongs to the TZipArchive, not to libzip.
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &state.error);
        if (stat == nullptr) return -1;
        zip_stat_init(stat);
        stat->size = state.source->Size();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&state.error, data, length);
      case ZIP_SOURCE_SEEK: {
        // libzip works out the new offset from the origin it was given and refuses one outside the
        // source, so position stays within its size.
        const zip_int64_t position =
            zip_source_seek_compute_offset(state.position, state.source->Size(), data, length, &state.error);
        if (position < 0) return -1;
        state.position = static_cast<zip_uint64_t>(position);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(state.position);
      case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
      default:
        zip_error_set(&state.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  zip_int64_t ReadInto(std::uint8_t* data, zip_uint64_t length) {
    try {
      const std::size_t count = source->ReadAt(position, std::span(data, static_cast<std::size_t>(length)));
      // A short read moves the position only by what arrived; a count of 0 tells libzip that the
      // data ended.
      position += count;
      return static_cast<zip_int64_t>(count);
    } catch (...) {
      // No exception may cross libzip's C frames: it is raised again when libzip has returned.
      pending = std::current_exception();
      zip_error_set(&error, ZIP_ER_READ, 0);
      return -1;
    }
  }
};

TZipArchive::TZipArchive(std::shared_ptr<ByteSource> source) : state_(std::make_unique<TSourceState>()) {
  state_->source = std::move(source);
  zip_error_init(&state_->error);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* zipSource = zip_source_function_create(&TSourceState::Callback, state_.get(), &error);
  if (zipSource == nullptr) throw std::bad_alloc();
  archive_ = zip_open_from_source(zipSource, ZIP_RDONLY, &error);
  if (archive_ == nullptr) {
    // libzip takes over the source only when the open succeeds, so after a failure it is freed
    // here.
    zip_source_free(zipSource);
    RethrowSourceError();
    // The text belongs to error, so it is copied before zip_error_fini releases it.
    const std::string detail = zip_error_strerror(&error);
    zip_error_fini(&error);
    RaiseCorrupt("the zip's central directory cannot be read", detail.c_str());
  }
  zip_error_fini(&error);
}

TZipArchive::~TZipArchive() {
  // Discarding the archive can still call Callback to close and free the source, so it comes
  // before the state's error and the state itself go.
  if (archive_ != nullptr) zip_discard(Archive(archive_));
  zip_error_fini(&state_->error);
}

void TZipArchive::RethrowSourceError() {
  // The exchange empties pending, so a later failure does not raise this error again.
  if (state_->pending) std::rethrow_exception(std::exchange(state_->pending, nullptr));
}

bool TZipArchive::Has(const std::string& name) const {
  return zip_name_locate(Archive(archive_), name.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::optional<std::string> TZipArchive::Read(const std::string& name, std::size_t limit) {
  std::string content;
  // One byte past the limit shows that the entry is larger.
  const bool found = ReadPieces(name, limit + 1, [&](std::span<const char> piece, bool) {
    content.append(piece.data(), piece.size());
    return true;
  });
  if (!found) return std::nullopt;
  // With a limit of 10, an entry of 11 bytes or more arrives as 11 bytes and is refused, while one
  // of 10 passes.
  if (content.size() > limit) {
    throw EStorageError(EStorageError::kCorrupt,
                        "the part " + name + " is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB");
  }
  return content;
}

// True means only that the entry exists: it is also the result when the sink stopped early or the
// limit cut the entry.
bool TZipArchive::ReadPieces(const std::string& name, std::size_t limit, const TPieceSink& onPiece) {
  const zip_int64_t index = zip_name_locate(Archive(archive_), name.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) return false;
  zip_file_t* file = zip_fopen_index(Archive(archive_), static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    RethrowSourceError();
    RaiseCorrupt("the part " + name + " cannot be inflated", zip_strerror(Archive(archive_)));
  }
  std::array<char, kInflatePieceBytes> piece;
  std::size_t delivered = 0;
  for (;;) {
    if (ReadDeadlinePassed()) {
      zip_fclose(file);
      CheckReadDeadline();
    }
    // One byte more than the limit allows tells a complete entry from one the limit cuts.
    const std::size_t room = limit - delivered;
    // With a limit of 100 the first read asks for 101 bytes. An entry of 100 gives 100, then 0,
    // and ends as complete; a longer one gives 101, of which 100 are handed on as a cut piece. The
    // extra byte is added only when room is below the buffer size, so the read fits the buffer.
    const std::size_t wanted = room < piece.size() ? room + 1 : piece.size();
    const zip_int64_t count = zip_fread(file, piece.data(), wanted);
    // Damage may show up only after earlier pieces went to the sink, so a sink must not take them
    // as proof of a sound entry.
    if (count < 0) {
      const std::string detail = zip_file_strerror(file);
      zip_fclose(file);
      RethrowSourceError();
      RaiseCorrupt("the part " + name + " cannot be inflated", detail.c_str());
    }
    const auto got = static_cast<std::size_t>(count);
    const bool cut = delivered + got > limit;
    const std::size_t kept = cut ? limit - delivered : got;
    delivered += kept;
    const bool last = got == 0;
    // The end comes as an empty piece with last set. A cut that keeps nothing is not handed over,
    // as it would carry neither bytes nor an end.
    if ((kept > 0 || last) && !onPiece(std::span<const char>(piece.data(), kept), last)) break;
    if (last || cut) break;
  }
  zip_fclose(file);
  return true;
}

}  // namespace quorvane
