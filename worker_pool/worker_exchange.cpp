#include "worker_pool/worker_exchange.h"

#include <array>
#include <string>

#include "storage/storage_error.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

enum class TReceiving { Done, TimedOut, Closed };

// Appends `count` bytes from `worker` to `bytes` by `deadline`.
TReceiving ReceiveBytes(TChildProcess& worker, std::string& bytes, std::size_t count, TReadClock::time_point deadline) {
  std::array<char, 64 * 1024> chunk;
  while (count > 0) {
    const std::optional<std::size_t> got =
        worker.Receive(std::span(chunk).first(std::min(count, chunk.size())), deadline);
    if (!got) return TReceiving::TimedOut;
    if (*got == 0) return TReceiving::Closed;
    bytes.append(chunk.data(), *got);
    count -= *got;
  }
  return TReceiving::Done;
}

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
  std::string header;
  TReceiving received = ReceiveBytes(worker, header, kFrameHeaderBytes, deadline);
  std::string body;
  if (received == TReceiving::Done) {
    const std::uint32_t length = FrameLength(header);
    if (length > kMaxAnswerBytes) RaiseStopped("a wrong answer");
    received = ReceiveBytes(worker, body, length, deadline);
  }
  if (received == TReceiving::TimedOut) throw EStorageError(EStorageError::kTimedOut, kTookTooLongToRead);
  if (received == TReceiving::Closed) RaiseEnded(worker);
  std::optional<TPdfAnswer> answer = ParseAnswer(body);
  if (!answer) RaiseStopped("a wrong answer");
  return std::move(*answer);
}

}  // namespace quorvane
