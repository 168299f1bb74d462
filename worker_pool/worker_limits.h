#pragma once
// The bounds of the worker processes and of what passes between them and the program.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace quorvane {

// The address space a worker may take (setrlimit RLIMIT_AS): far above what a read within the PDF
// reader's bounds takes (streams of at most 128 MiB decoded per file), far below what a machine has.
// A worker that reaches it ends and is replaced.
constexpr std::uint64_t kWorkerMemoryBytes = 1ULL << 30;

// The longest request (a path and its task) and answer (the properties, each text at most 64 KiB,
// and the heading) that pass over a worker's channel; a longer one counts as a worker gone wrong.
constexpr std::size_t kMaxRequestBytes = 1 << 20;
constexpr std::size_t kMaxAnswerBytes = 4 << 20;

// The most one read of the channel takes: a request, or an answer without a long heading, in one
// system call.
constexpr std::size_t kChannelReadBytes = 64 * 1024;

// How long a worker stays awake for its next request before it sleeps: in a batch the next comes
// within microseconds, and waking a sleeping worker for each costs more than its wait awake
// (pdf_pool_bench: the pool's time 16.2 -> 12.8 ms on 15 processors, 96.9 -> 87.2 ms on 2). It
// gives way to any other thread that wants the processor meanwhile.
constexpr std::chrono::microseconds kWorkerAwakeWait{100};

// How long a worker that closed its channel has to end by itself before it is killed: a worker
// that crashed is gone within milliseconds of closing it.
constexpr std::chrono::milliseconds kWorkerExitGrace{200};

}  // namespace quorvane
