#include "worker_pool/worker_exchange.h"

#include <array>
#include <string>

#include "storage/storage_error.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

[[noreturn]] void RaiseStopped(const std::string& how) {
  throw EStorageError(EStorageError::kReaderStopped, "the reader stopped (" + how + ")");
}

[[noreturn]] void RaiseEnded(TChildProcess& worker) {
  const TChildEnd end = worker.End(false);
  if (end.signal > 0) RaiseStopped("signal " + std::to_string(end.signal));
  RaiseStopped("exit status " + std::to_string(end.exitStatus));
}

}  // namespace

TPdfAnswer Exchange(TChildProcess& worker, const TWorkerRequest& request, TReadClock::time_point deadline) {
  if (!worker.Send(RequestFrame(request))) RaiseEnded(worker);
  // Until its length is known, a read takes what the worker has: a short answer comes in one.
  // Then it takes what the frame still lacks, so a byte after the frame is never taken unseen.
  std::array<char, kChannelReadBytes> chunk;
  std::string frame;
  std::optional<std::size_t> frameBytes;
  while (!frameBytes || frame.size() < *frameBytes) {
    const std::size_t wanted = frameBytes ? std::min(chunk.size(), *frameBytes - frame.size()) : chunk.size();
    const std::optional<std::size_t> got = worker.Receive(std::span(chunk).first(wanted), deadline);
    if (!got) throw EStorageError(EStorageError::kTimedOut, kTookTooLongToRead);
    if (*got == 0) RaiseEnded(worker);
    frame.append(chunk.data(), *got);
    if (!frameBytes && frame.size() >= kFrameHeaderBytes) {
      const std::uint32_t length = FrameLength(frame);
      if (length > kMaxAnswerBytes) RaiseStopped("a wrong answer");
      frameBytes = kFrameHeaderBytes + length;
    }
  }
  if (frame.size() > *frameBytes) RaiseStopped("a wrong answer");  // more than one answer
  std::optional<TPdfAnswer> answer = ParseAnswer(std::string_view(frame).substr(kFrameHeaderBytes));
  if (!answer) RaiseStopped("a wrong answer");
  return std::move(*answer);
}

}  // namespace quorvane
