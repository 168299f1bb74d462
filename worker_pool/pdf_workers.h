#pragma once
// The program's pool of PDF workers (the executable quorvane-pdf-worker), which read PDFs with
// qpdf and poppler, so that neither library runs in the program's own process.
#include <optional>

#include "worker_pool/worker_pool.h"

namespace quorvane {

// The name of the worker's executable; it is looked for beside the program's own, then in
// ../libexec/quorvane from there (as installed), then where the build made it.
inline constexpr const char* kPdfWorkerName = "quorvane-pdf-worker";

// The pool, made on first use: one worker per processor at most, each within kWorkerMemoryBytes.
TWorkerPool& PdfWorkers();

// For tests, before the first use of PdfWorkers(): the program its workers run instead.
void UsePdfWorkerProgram(TWorkerProgram program);

}  // namespace quorvane
