#pragma once
// Working on the items of a list with several threads at once, the results handed over in the
// list's order: reading many documents keeps every processor busy, and what is printed or listed
// stays in the order the user gave.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace quorvane {

// Items a worker takes at a time: one hand-over per batch instead of per item saves system calls.
inline constexpr std::size_t kOrderedWorkBatch = 32;
// Threads beyond this add little: the work is mostly system calls and short parses.
inline constexpr unsigned kMaxWorkers = 8;
// How many results may wait for their turn, so that memory stays bounded on long lists. Room for
// several batches per worker: with one, every worker that finishes before the batch being
// consumed waits for it, and a list of files of mixed sizes keeps only a few threads at work.
inline constexpr std::size_t kOrderedWorkAhead = 4 * kMaxWorkers * kOrderedWorkBatch;

// One worker per processor, between 1 and kMaxWorkers.
inline unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers); }

// Calls produce(i) for every i in [0, count) on up to `workers` threads, and consume(i, result) on
// the calling thread in the order 0, 1, 2, ... An exception from produce(i) is raised again here
// in place of consume(i), and one from consume goes out as it is; either way the workers stop and
// nothing after that item is consumed. With one worker (or one item) everything runs on the
// calling thread. `produce` must be safe to call from several threads at once.
template <typename Produce, typename Consume>
void ProduceInOrder(std::size_t count, unsigned workers, Produce produce, Consume consume) {
  using Result = std::invoke_result_t<Produce&, std::size_t>;
  if (workers <= 1 || count <= 1) {
    for (std::size_t item = 0; item < count; ++item) {
      Result result = produce(item);
      consume(item, result);
    }
    return;
  }

  struct TSlot {
    std::optional<Result> result;
    std::exception_ptr error;
  };
  std::vector<TSlot> results(std::min(count, kOrderedWorkAhead));
  std::mutex mutex;
  std::condition_variable stored;    // the calling thread waits on it for its next item
  std::condition_variable consumed;  // the other workers wait on it for room ahead
  std::size_t next = 0;              // the next item a worker takes
  std::size_t turn = 0;              // the next item to be consumed
  bool stopping = false;

  const auto workAhead = [&] { return next < count && next < turn + results.size(); };
  // Takes the next items, produces them with the lock released and stores the results. Called, and
  // returns, with the lock held.
  const auto produceBatch = [&](std::unique_lock<std::mutex>& lock) {
    const std::size_t first = next;
    const std::size_t last = std::min({count, turn + results.size(), first + kOrderedWorkBatch});
    next = last;
    lock.unlock();
    std::vector<TSlot> filled(last - first);
    for (std::size_t item = first; item < last; ++item) {
      try {
        filled[item - first].result.emplace(produce(item));
      } catch (...) {
        filled[item - first].error = std::current_exception();
        break;  // the consumer stops at this item, so what follows is never wanted
      }
    }
    lock.lock();
    for (std::size_t item = first; item < last; ++item)
      results[item % results.size()] = std::move(filled[item - first]);
    if (first <= turn && turn < last) stored.notify_one();
  };
  const auto work = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      consumed.wait(lock, [&] { return stopping || next >= count || workAhead(); });
      if (stopping || next >= count) return;
      produceBatch(lock);
    }
  };
  // Declared after everything the workers use, so leaving this function joins them first.
  std::vector<std::jthread> threads;
  const auto stop = [&] {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    consumed.notify_all();
    threads.clear();
  };
  const auto ready = [&](const TSlot& slot) { return slot.result.has_value() || slot.error != nullptr; };
  // The calling thread is the first worker: it produces whenever its next item is not ready.
  for (unsigned i = 1; i < std::min<std::size_t>(workers, count); ++i) threads.emplace_back(work);

  for (std::size_t item = 0; item < count; ++item) {
    TSlot taken;
    {
      std::unique_lock lock(mutex);
      TSlot& slot = results[item % results.size()];
      while (!ready(slot)) {
        if (workAhead()) {
          produceBatch(lock);
        } else {
          stored.wait(lock);
        }
      }
      taken = std::move(slot);
      slot = TSlot{};
      turn = item + 1;
    }
    consumed.notify_all();
    if (taken.error) {
      stop();
      std::rethrow_exception(taken.error);
    }
    try {
      consume(item, *taken.result);
    } catch (...) {
      stop();
      throw;
    }
  }
}

}  // namespace quorvane
