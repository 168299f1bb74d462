// The main of the benchmarks that read documents: the time zone is settled as quorvane-cli settles
// it, so that documents are read as `props` reads them.
#include <benchmark/benchmark.h>

#include "platform/local_time_zone.h"

int main(int argc, char** argv) {
  quorvane::SettleLocalTimeZone();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
