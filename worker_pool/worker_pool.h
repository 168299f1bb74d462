#pragma once
// A pool of worker processes that read documents for the program: started on first use, each
// reused for document after document, and ended and replaced when it passes its deadline or dies.
// Nothing a worker does reaches the program but its answer.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/read_deadline.h"
#include "worker_pool/child_process.h"
#include "worker_pool/worker_protocol.h"

namespace quorvane {

class TWorkerPool {
 public:
  // At most `maxWorkers` workers running `program`, each within `memoryBytes` of address space.
  TWorkerPool(TWorkerProgram program, std::size_t maxWorkers, std::uint64_t memoryBytes);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  // A worker's answer to `request`, waiting no later than `deadline` (for a free worker too). Raises
  // EStorageError: kTimedOut ("took too long to read") when no answer came by then, kReaderStopped
  // ("the reader stopped (signal N)", "(exit status N)", "(a wrong answer)") when the worker ended
  // or answered what is no answer, or could not be started. The worker is then ended; the next
  // request starts another. Safe to call from several threads at once.
  TPdfAnswer Ask(const TWorkerRequest& request, TReadClock::time_point deadline);

  // How many workers were started so far.
  std::size_t StartedCount() const;

 private:
  std::unique_ptr<TChildProcess> Take(TReadClock::time_point deadline);
  void Give(std::unique_ptr<TChildProcess> worker);
  void Lose();

  TWorkerProgram program_;
  std::size_t maxWorkers_;
  std::uint64_t memoryBytes_;
  mutable std::mutex mutex_;
  std::condition_variable free_;
  std::vector<std::unique_ptr<TChildProcess>> idle_;
  std::size_t running_ = 0;  // idle or at work
  std::size_t started_ = 0;
};

}  // namespace quorvane
