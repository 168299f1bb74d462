#include "pdf/qpdf_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "pdf/pdf_limits.h"

namespace quorvane {
namespace {

constexpr bool IsEndOfLine(char byte) { return byte == '\r' || byte == '\n'; }

// Where the calling function's frame lies on the stack (its real frame, also under the sanitizers).
std::uintptr_t FrameAddress() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

std::uint64_t BudgetFor(std::uint64_t size) {
  const std::uint64_t scaled =
      size > kMaxQpdfReadBudget / kQpdfReadBudgetPerByte ? kMaxQpdfReadBudget : size * kQpdfReadBudgetPerByte;
  return std::clamp(scaled, kMinQpdfReadBudget, kMaxQpdfReadBudget);
}

}  // namespace

TQpdfInput::TQpdfInput(std::shared_ptr<TPdfBytes> bytes, std::string name)
    : bytes_(std::move(bytes)),
      name_(std::move(name)),
      size_(static_cast<qpdf_offset_t>(std::min<std::uint64_t>(
          bytes_->Size(), static_cast<std::uint64_t>(std::numeric_limits<qpdf_offset_t>::max())))),
      stackBase_(FrameAddress()),
      budget_(BudgetFor(static_cast<std::uint64_t>(size_))) {}

// qpdf resolves an object in the middle of resolving another (a stream's /Length, the stream that
// holds an object), and reads the file at every level: its depth is checked here.
void TQpdfInput::CheckStackDepth() const {
  const std::uintptr_t here = FrameAddress();  // the stack grows downwards
  if (here < stackBase_ && stackBase_ - here > kMaxQpdfStackBytes) {
    throw std::runtime_error(name_ + ": objects refer to one another too deeply");
  }
}

void TQpdfInput::Spend(std::uint64_t count) {
  if (overBudget_ || count > budget_ - spent_) {
    overBudget_ = true;
    throw std::runtime_error(name_ + ": its repair takes too long");
  }
  spent_ += count;
}

std::size_t TQpdfInput::Buffered() {
  const qpdf_offset_t bufferEnd = bufferStart_ + static_cast<qpdf_offset_t>(buffer_.size());
  if (position_ < bufferStart_ || position_ >= bufferEnd) {
    buffer_.resize(static_cast<std::size_t>(std::min<qpdf_offset_t>(kQpdfReadAheadBytes, size_ - position_)));
    bufferStart_ = position_;
    buffer_.resize(bytes_->ReadAt(static_cast<std::uint64_t>(position_), buffer_.data(), buffer_.size()));
  }
  return buffer_.size() - static_cast<std::size_t>(position_ - bufferStart_);
}

void TQpdfInput::seek(qpdf_offset_t offset, int whence) {
  CheckStackDepth();
  qpdf_offset_t base = 0;
  if (whence == SEEK_CUR) base = position_;
  if (whence == SEEK_END) base = size_;
  // Both lie in 0..size_, so only an offset beyond the range of qpdf_offset_t can overflow.
  if ((offset > 0 && base > std::numeric_limits<qpdf_offset_t>::max() - offset) || base + offset < 0) {
    throw std::runtime_error(name_ + ": seek before the start or past the range of a file");
  }
  position_ = base + offset;
}

std::size_t TQpdfInput::read(char* out, std::size_t length) {
  CheckStackDepth();
  last_offset = position_;
  if (position_ >= size_ || length == 0) return 0;
  const auto wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(length, static_cast<std::uint64_t>(size_ - position_)));
  Spend(wanted);
  if (wanted >= kQpdfReadAheadBytes) {  // a stream's data, read once: past the buffer
    const std::size_t count = bytes_->ReadAt(static_cast<std::uint64_t>(position_), out, wanted);
    position_ += static_cast<qpdf_offset_t>(count);
    return count;
  }
  std::size_t count = 0;
  while (count < wanted) {
    const std::size_t available = Buffered();
    if (available == 0) break;
    const std::size_t taken = std::min(available, wanted - count);
    std::memcpy(out + count, buffer_.data() + (position_ - bufferStart_), taken);
    count += taken;
    position_ += static_cast<qpdf_offset_t>(taken);
  }
  return count;
}

void TQpdfInput::unreadCh(char) {
  if (position_ > 0) --position_;
}

// As qpdf's own sources: the offset of the next CR or LF (the end when there is none), with the
// position after the run of CR and LF that starts there.
qpdf_offset_t TQpdfInput::findAndSkipNextEOL() {
  bool inEnd = false;
  qpdf_offset_t result = size_;
  while (position_ < size_) {
    const std::size_t available = Buffered();
    if (available == 0) break;
    const char* chunk = buffer_.data() + (position_ - bufferStart_);
    for (std::size_t i = 0; i < available; ++i) {
      const bool endOfLine = IsEndOfLine(chunk[i]);
      if (!inEnd && endOfLine) {
        inEnd = true;
        result = position_;
      } else if (inEnd && !endOfLine) {
        Spend(i);
        last_offset = position_;
        return result;
      }
      ++position_;
    }
    Spend(available);
  }
  position_ = std::min(position_, size_);
  last_offset = position_;
  return result;
}

}  // namespace quorvane
