#include "worker_pool/worker_pool.h"

#include <array>

#include "storage/storage_error.h"
#include "worker_pool/worker_exchange.h"

namespace quorvane {
namespace {

// Whether an idle worker still waits for a request, with nothing to say: one that ended meanwhile
// (killed from outside, by the system's memory killer) or sent more than its answer must not cost
// the next document its read.
bool StillWaiting(TChildProcess& worker) {
  std::array<char, 1> probe;
  return !worker.Receive(probe, TReadClock::now());
}

}  // namespace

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
  for (;;) {
    std::unique_lock lock(mutex_);
    if (!free_.wait_until(lock, deadline, [this] { return !idle_.empty() || running_ < maxWorkers_; })) {
      throw EStorageError(EStorageError::kTimedOut, kTookTooLongToRead);
    }
    if (!idle_.empty()) {
      std::unique_ptr<TChildProcess> worker = std::move(idle_.back());
      idle_.pop_back();
      lock.unlock();
      if (StillWaiting(*worker)) return worker;
      worker.reset();
      Lose();
      continue;
    }
    ++running_;
    ++started_;
    lock.unlock();
    try {
      return StartChildProcess(program_, memoryBytes_);
    } catch (...) {
      Lose();
      throw;
    }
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

  TPdfAnswer answer = Exchange(*worker, request, deadline);
  Give(std::move(worker));
  return answer;
}

}  // namespace quorvane
