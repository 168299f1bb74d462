/*
 * Builds one pool for the whole process on first use, running the program set beforehand or,
 * failing that, the first runnable candidate on disk.
 */
#include "worker_pool/pdf_workers.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <thread>

#include "platform/file_paths.h"
#include "platform/ordered_work.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

std::optional<TWorkerProgram>& ChosenProgram() {
  static std::optional<TWorkerProgram> program;
  return program;
}

#ifdef _WIN32
constexpr const char* kProgramSuffix = ".exe";

bool Runnable(const std::string& path) { return FileExists(path); }
#else
constexpr const char* kProgramSuffix = "";

bool Runnable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }
#endif

TWorkerProgram FoundProgram() {
  const std::string folder = OwnProgramFolder();
  const std::string name = std::string(kPdfWorkerName) + kProgramSuffix;
  std::vector<std::string> candidates = {folder + "/" + name, folder + "/../libexec/quorvane/" + name};
#ifdef QUORVANE_BUILT_PDF_WORKER
  candidates.push_back(QUORVANE_BUILT_PDF_WORKER);
#endif
  for (const std::string& candidate : candidates) {
    if (Runnable(candidate)) return {candidate, {}};
  }
  return {candidates.front(), {}};  // its start fails, and says where it was looked for
}

}  // namespace

TWorkerPool& PdfWorkers() {
  // Initialized once even if threads race here, and ChosenProgram is read only then.
  // hardware_concurrency may return 0 when it cannot tell; the clamp turns that into one worker.
  static TWorkerPool pool(ChosenProgram() ? *ChosenProgram() : FoundProgram(),
                          std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers), kWorkerMemoryBytes);
  return pool;
}

// Takes no lock, so it must not run alongside the first PdfWorkers call; once the pool exists, it
// no longer has an effect.
void UsePdfWorkerProgram(TWorkerProgram program) { ChosenProgram() = std::move(program); }

}  // namespace quorvane
