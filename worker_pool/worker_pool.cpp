/*
 * Lends each request a worker process that no other caller holds: Take reuses an idle one or
 * starts one, Ask talks to it without the lock, and then Give returns it or Lose frees its place.
 * The mutex guards idle_, running_ and started_. A place is counted before its process starts, so
 * the limit holds while several threads start workers at once.
 */
#include "worker_pool/worker_pool.h"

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
  // A read may bring fewer bytes than asked for, so this goes on until none are missing; a count
  // of 0 is Done at once.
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
  // Ends the worker without killing it, to learn how it exited; afterwards it can only be
  // destroyed.
  const TChildEnd end = worker.End(false);
  if (end.signal > 0) RaiseStopped("signal " + std::to_string(end.signal));
  RaiseStopped("exit status " + std::to_string(end.exitStatus));
}

}  // namespace

// At least one worker is allowed, since with none every Take would wait out its deadline.
TWorkerPool::TWorkerPool(TWorkerProgram program, std::size_t maxWorkers, std::uint64_t memoryBytes)
    : program_(std::move(program)), maxWorkers_(std::max<std::size_t>(maxWorkers, 1)), memoryBytes_(memoryBytes) {}

TWorkerPool::~TWorkerPool() {
  for (const std::unique_ptr<TChildProcess>& worker : idle_) worker->End(true);
}

std::size_t TWorkerPool::StartedCount() const {
  const std::lock_guard lock(mutex_);
  return started_;
}

std::unique_ptr<TChildProcess> TWorkerPool::Take(TReadClock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // The condition decides, not the clock: with a worker idle or a place open, even a deadline
  // already past succeeds.
  if (!free_.wait_until(lock, deadline, [this] { return !idle_.empty() || running_ < maxWorkers_; })) {
    throw EStorageError(EStorageError::kTimedOut, kTookTooLongToRead);
  }
  if (!idle_.empty()) {
    std::unique_ptr<TChildProcess> worker = std::move(idle_.back());
    idle_.pop_back();
    return worker;
  }
  ++running_;
  ++started_;
  // Starting a process can take long, so others may take and give workers meanwhile. If it fails,
  // Lose gives back the place counted above.
  lock.unlock();
  try {
    return StartChildProcess(program_, memoryBytes_);
  } catch (...) {
    Lose();
    throw;
  }
}

void TWorkerPool::Give(std::unique_ptr<TChildProcess> worker) {
  {
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(worker));
  }
  free_.notify_one();
}

void TWorkerPool::Lose() {
  {
    const std::lock_guard lock(mutex_);
    --running_;
  }
  free_.notify_one();
}

TPdfAnswer TWorkerPool::Ask(const TWorkerRequest& request, TReadClock::time_point deadline) {
  std::unique_ptr<TChildProcess> worker = Take(deadline);
  // However the exchange ends but with an answer, the worker is ended and its place freed.
  struct TLost {
    TWorkerPool& pool;
    std::unique_ptr<TChildProcess>& worker;
    ~TLost() {
      if (!worker) return;
      worker.reset();
      pool.Lose();
    }
  } lost{*this, worker};

  if (!worker->Send(RequestFrame(request))) RaiseEnded(*worker);
  std::string header;
  TReceiving received = ReceiveBytes(*worker, header, kFrameHeaderBytes, deadline);
  std::string body;
  // A header cut short is accepted here; the length is used only once the header came whole.
  const std::uint32_t length = FrameLength(header);
  if (received == TReceiving::Done) {
    // Checked before the body is read, so a wrong length cannot make it grow past the bound.
    if (length > kMaxAnswerBytes) RaiseStopped("a wrong answer");
    received = ReceiveBytes(*worker, body, length, deadline);
  }
  if (received == TReceiving::TimedOut) throw EStorageError(EStorageError::kTimedOut, kTookTooLongToRead);
  if (received == TReceiving::Closed) RaiseEnded(*worker);
  std::optional<TPdfAnswer> answer = ParseAnswer(body);
  if (!answer) RaiseStopped("a wrong answer");
  Give(std::move(worker));
  return std::move(*answer);
}

}  // namespace quorvane
