#include "worker_pool/pdf_workers.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/ordered_work.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

std::optional<TWorkerProgram>& ChosenProgram() {
  static std::optional<TWorkerProgram> program;
  return program;
}

TWorkerProgram FoundProgram() {
  const std::string folder = OwnProgramFolder();
  std::vector<std::string> candidates = {folder + "/" + kPdfWorkerName,
                                         folder + "/../libexec/quorvane/" + kPdfWorkerName};
#ifdef QUORVANE_BUILT_PDF_WORKER
  candidates.push_back(QUORVANE_BUILT_PDF_WORKER);
#endif
  for (const std::string& candidate : candidates) {
    if (access(candidate.c_str(), X_OK) == 0) return {candidate, {}};
  }
  return {candidates.front(), {}};  // its start fails, and says where it was looked for
}

}  // namespace

TWorkerPool& PdfWorkers() {
  static TWorkerPool pool(ChosenProgram() ? *ChosenProgram() : FoundProgram(),
                          std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers), kWorkerMemoryBytes);
  return pool;
}

void UsePdfWorkerProgram(TWorkerProgram program) { ChosenProgram() = std::move(program); }

}  // namespace quorvane
