#pragma once
// The bounds of the worker processes and of what passes between them and the program.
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

}  // namespace quorvane
