// Starts a pool of one worker (the program in argv[1]) and asks it for the heading of argv[2], with
// a deadline of a minute: the test kills this program while the worker hangs.
#include <chrono>

#include "worker_pool/worker_limits.h"
#include "worker_pool/worker_pool.h"

int main(int argc, char** argv) {
  using namespace quorvane;
  if (argc != 3) return 2;
  TWorkerPool pool({argv[1], {}}, 1, kWorkerMemoryBytes);
  try {
    pool.Ask({TWorkerTask::Heading, 0, argv[2], std::nullopt}, TReadClock::now() + std::chrono::minutes(1));
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}
