/*
 * Runs ProduceInOrder with several workers that finish out of order, and checks that results still
 * reach the consumer in list order. Further tests measure how far producers get ahead of a slow
 * consumer, and what happens when either side throws. The producers share only atomics, while the
 * consumers fill plain vectors.
 */
#include "platform/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Items whose number is a multiple of 7 take longer, so workers finish out of order.
void UnevenWork(std::size_t item) {
  if (item % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

TEST(ProduceInOrder, HandsOverEveryResultInListOrder) {
  for (const unsigned workers : {1u, 2u, 5u}) {
    // The counts cover an empty list, a single item, and lists both shorter and longer than the
    // uneven delays need to mix up the workers.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{6}, std::size_t{1500}}) {
      std::vector<std::size_t> seen;
      ProduceInOrder(
          count, workers,
          [](std::size_t item) {
            UnevenWork(item);
            return std::to_string(item * 3);
          },
          [&](std::size_t item, std::string& result) {
            EXPECT_EQ(result, std::to_string(item * 3));
            // The vector has no lock, so this relies on consumer calls never overlapping.
            seen.push_back(item);
          });
      ASSERT_EQ(seen.size(), count) << workers << " workers";
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(seen[i], i) << workers << " workers";
    }
  }
}

TEST(ProduceInOrder, NeverWorksFurtherAheadThanItsWindow) {
  std::atomic<std::size_t> consumedCount{0};
  std::atomic<std::size_t> furthestLead{0};
  ProduceInOrder(
      5000, 4,
      [&](std::size_t item) {
        // This item is not consumed yet and consumption follows list order, so the count cannot
        // exceed the item and the subtraction cannot wrap.
        const std::size_t lead = item - consumedCount.load();
        std::size_t known = furthestLead.load();
        // Keeps the maximum across threads. A failed exchange reloads known, so the loop ends once
        // this lead is stored or another thread has stored one at least as large.
        while (lead > known && !furthestLead.compare_exchange_weak(known, lead)) {
        }
        return item;
      },
      [&](std::size_t, std::size_t&) {
        // The pause at every 500th item gives the workers time to run up against the window.
        if (consumedCount % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++consumedCount;
      });
  EXPECT_EQ(consumedCount.load(), 5000u);
  EXPECT_LE(furthestLead.load(), kOrderedWorkAhead);
}

TEST(ProduceInOrder, AFailureStopsTheWorkAtItsItem) {
  constexpr std::size_t kFailing = 40;
  for (const bool failInProduce : {true, false}) {
    std::atomic<std::size_t> produced{0};
    std::vector<std::size_t> consumed;
    const auto run = [&] {
      ProduceInOrder(
          1'000'000, 3,
          [&](std::size_t item) {
            // Counted before the throw, so the failing item is included in the limit checked
            // below.
            ++produced;
            if (failInProduce && item == kFailing) throw std::runtime_error("unreadable");
            return item;
          },
          [&](std::size_t item, std::size_t&) {
            if (!failInProduce && item == kFailing) throw std::runtime_error("cannot write");
            consumed.push_back(item);
          });
    };
    EXPECT_THROW(run(), std::runtime_error) << failInProduce;
    // Items 0 to 39 must all arrive before the exception does, whichever side throws, and nothing
    // after them.
    ASSERT_EQ(consumed.size(), kFailing) << failInProduce;
    EXPECT_EQ(consumed.back(), kFailing - 1);
    // The workers stopped within one window of the failure instead of going through the list.
    EXPECT_LE(produced.load(), kFailing + kOrderedWorkAhead + 3) << failInProduce;
  }
}

}  // namespace
}  // namespace quorvane
