#pragma once
// A worker process and the channel to it: the seam between the pool and the operating system. This
// room holds the POSIX implementation (child_process_posix.cpp) and Windows' beside it
// (child_process_windows.cpp).
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/read_deadline.h"

namespace quorvane {

// The program a worker runs, and its arguments.
struct TWorkerProgram {
  std::string path;
  std::vector<std::string> arguments;
};

// How a worker ended: by a signal (`signal` > 0) or with an exit status.
struct TChildEnd {
  int signal = 0;
  int exitStatus = 0;
};

// The channel's number in the worker (its standard input and output are not used: a library that
// prints would mix its text into the answers).
constexpr int kWorkerChannel = 3;

class TChildProcess {
 public:
  virtual ~TChildProcess() = default;
  // Sends all of `bytes`; false when the worker no longer takes them.
  virtual bool Send(std::string_view bytes) = 0;
  // Receives up to out.size() bytes, waiting no later than `deadline` (not at all when it has
  // passed): how many came, 0 when the worker closed its side, nothing when none came by then.
  virtual std::optional<std::size_t> Receive(std::span<char> out, TReadClock::time_point deadline) = 0;
  // Ends the worker (at once when `kill`, else once it ends by itself, killing it when it has not
  // within kWorkerExitGrace) and says how it ended.
  virtual TChildEnd End(bool kill) = 0;
};

// Starts `program` with the channel, standard input and output on the null device, at most
// `memoryBytes` of address space, and ended when the program that started it ends, however it
// ends. Raises EStorageError (kReaderStopped) when it cannot be started.
std::unique_ptr<TChildProcess> StartChildProcess(const TWorkerProgram& program, std::uint64_t memoryBytes);

// In the worker, before its first request: puts the channel the program passed where
// kWorkerChannel says (Windows passes handles, not descriptor numbers; POSIX needs nothing).
void AdoptWorkerChannel();

// The folder of the running program's own executable; "" when the system does not say.
std::string OwnProgramFolder();

}  // namespace quorvane
