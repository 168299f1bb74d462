#pragma once
// Reading documents as `quorvane-cli props` reads them: each through the front door, on `workers`
// threads, the results taken in the paths' order.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ordered_work.h"
#include "summary/summary_reader.h"

namespace quorvane::bench {

// Reads every path; returns how many of them qualify with a record that `check` accepts.
template <typename Check>
int ReadInPropsOrder(const std::vector<std::string>& paths, unsigned workers, Check check) {
  int accepted = 0;
  ProduceInOrder(
      paths.size(), workers,
      [&paths](std::size_t item) {
        TSummaryInformation info;
        const TDocumentVerdict verdict = ReadDocumentAndFormat(paths[item], info).verdict;
        return std::make_pair(verdict, std::move(info));
      },
      [&accepted, &check](std::size_t, const auto& reading) {
        accepted += reading.first == TDocumentVerdict::Qualifies && check(reading.second) ? 1 : 0;
        benchmark::DoNotOptimize(reading.second.Title);
      });
  return accepted;
}

}  // namespace quorvane::bench
