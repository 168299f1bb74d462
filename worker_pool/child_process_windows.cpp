// Workers on Windows: CreateProcessW, a duplex named pipe as the channel (its worker end passed as
// an inherited handle named in QUORVANE_WORKER_CHANNEL, the only handle the worker inherits
// besides the null device and standard error), and one job object for every worker, which caps each
// one's memory and ends them all when the program ends, however it ends.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/windows/wide_text.h"
#include "storage/storage_error.h"
#include "worker_pool/child_process.h"

namespace quorvane {
namespace {

constexpr const char* kChannelVariable = "QUORVANE_WORKER_CHANNEL";
constexpr DWORD kPipeBufferBytes = 64 * 1024;
// A worker ended by End(true) reports the signal POSIX would (SIGKILL).
constexpr int kKilledSignal = 9;
// Exit codes of this size are the exceptions (access violations, stack overflows) that end a process.
constexpr DWORD kFirstExceptionCode = 0xC0000000;

[[noreturn]] void RaiseNotStarted(const std::string& path, const std::string& why) {
  throw EStorageError(EStorageError::kReaderStopped, "the reader cannot be started (" + path + ": " + why + ")");
}

std::string LastErrorText() { return std::system_category().message(static_cast<int>(GetLastError())); }

// The job every worker belongs to: never closed, so that the system ends the workers with the
// program.
HANDLE WorkerJob(std::uint64_t memoryBytes) {
  static const HANDLE job = [memoryBytes] {
    HANDLE created = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryBytes);
    if (created != nullptr) SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return created;
  }();
  return job;
}

std::wstring PipeName() {
  static std::atomic<unsigned> count{0};
  return L"\\\\.\\pipe\\quorvane-worker-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
}

// Waits for an overlapped operation on `pipe` until `deadline` (none: as long as it takes); the
// bytes it moved, or nullopt when the deadline passed first (the operation is then cancelled).
std::optional<DWORD> Finish(HANDLE pipe, OVERLAPPED& operation, std::optional<TReadClock::time_point> deadline) {
  DWORD wait = INFINITE;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - TReadClock::now()).count();
    wait = static_cast<DWORD>(std::clamp<long long>(left, 0, 60'000));
  }
  for (;;) {
    const DWORD waited = WaitForSingleObject(operation.hEvent, wait);
    DWORD moved = 0;
    if (waited == WAIT_OBJECT_0) return GetOverlappedResult(pipe, &operation, &moved, FALSE) ? moved : 0;
    if (deadline && TReadClock::now() < *deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - TReadClock::now()).count();
      wait = static_cast<DWORD>(std::clamp<long long>(left, 0, 60'000));
      continue;
    }
    CancelIoEx(pipe, &operation);
    // What completed before the cancel still counts.
    if (GetOverlappedResult(pipe, &operation, &moved, TRUE) && moved > 0) return moved;
    return std::nullopt;
  }
}

class TWindowsChild final : public TChildProcess {
 public:
  TWindowsChild(HANDLE process, HANDLE pipe)
      : process_(process), pipe_(pipe), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~TWindowsChild() override {
    if (process_ != nullptr) End(true);
    CloseHandle(event_);
  }

  bool Send(std::string_view bytes) override {
    while (!bytes.empty()) {
      OVERLAPPED operation{};
      operation.hEvent = event_;
      ResetEvent(event_);
      DWORD sent = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kPipeBufferBytes));
      if (!WriteFile(pipe_, bytes.data(), chunk, &sent, &operation)) {
        if (GetLastError() != ERROR_IO_PENDING) return false;
        const std::optional<DWORD> finished = Finish(pipe_, operation, std::nullopt);
        sent = finished.value_or(0);
      }
      if (sent == 0) return false;
      bytes.remove_prefix(sent);
    }
    return true;
  }

  std::optional<std::size_t> Receive(std::span<char> out, TReadClock::time_point deadline) override {
    if (TReadClock::now() >= deadline) return std::nullopt;
    OVERLAPPED operation{};
    operation.hEvent = event_;
    ResetEvent(event_);
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(out.size(), kPipeBufferBytes));
    if (ReadFile(pipe_, out.data(), size, &got, &operation)) return got;
    if (GetLastError() != ERROR_IO_PENDING) return 0;  // the worker closed its end
    const std::optional<DWORD> finished = Finish(pipe_, operation, deadline);
    if (!finished) return std::nullopt;
    return *finished;
  }

  TChildEnd End(bool killNow) override {
    if (killNow) TerminateProcess(process_, static_cast<UINT>(kKilledSignal));
    CloseHandle(pipe_);
    WaitForSingleObject(process_, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    process_ = nullptr;
    if (killNow) return {kKilledSignal, 0};
    // An exception that ended the worker counts as POSIX counts a signal: by its number.
    if (code >= kFirstExceptionCode) return {static_cast<int>(code & 0xFFFF), 0};
    return {0, static_cast<int>(code)};
  }

 private:
  HANDLE process_;
  HANDLE pipe_;
  HANDLE event_;
};

}  // namespace

std::unique_ptr<TChildProcess> StartChildProcess(const TWorkerProgram& program, std::uint64_t memoryBytes) {
  const auto path = WidePath(program.path);
  if (!path) RaiseNotStarted(program.path, "not a path");
  std::wstring commandLine = QuotedArgument(*path);
  for (const std::string& argument : program.arguments) {
    commandLine += L" " + QuotedArgument(WideText(argument).value_or(L""));
  }

  const std::wstring name = PipeName();
  HANDLE pipe =
      CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                       kPipeBufferBytes, kPipeBufferBytes, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) RaiseNotStarted(program.path, LastErrorText());
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE workerEnd = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inherited, OPEN_EXISTING, 0, nullptr);
  HANDLE nullDevice = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                  OPEN_EXISTING, 0, nullptr);
  HANDLE errorOutput = GetStdHandle(STD_ERROR_HANDLE);
  HANDLE passedError = nullptr;
  if (errorOutput != nullptr && errorOutput != INVALID_HANDLE_VALUE)
    DuplicateHandle(GetCurrentProcess(), errorOutput, GetCurrentProcess(), &passedError, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
  if (workerEnd == INVALID_HANDLE_VALUE || nullDevice == INVALID_HANDLE_VALUE) {
    const std::string why = LastErrorText();
    CloseHandle(pipe);
    if (workerEnd != INVALID_HANDLE_VALUE) CloseHandle(workerEnd);
    if (nullDevice != INVALID_HANDLE_VALUE) CloseHandle(nullDevice);
    if (passedError != nullptr) CloseHandle(passedError);
    RaiseNotStarted(program.path, why);
  }

  // Only these handles reach the worker, whatever other threads start meanwhile.
  HANDLE passed[3] = {workerEnd, nullDevice, passedError != nullptr ? passedError : nullDevice};
  SIZE_T attributesSize = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attributesSize);
  std::string attributesBytes(attributesSize, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributesBytes.data());
  InitializeProcThreadAttributeList(attributes, 1, 0, &attributesSize);
  UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, passed,
                            (passedError != nullptr ? 3 : 2) * sizeof(HANDLE), nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = nullDevice;
  startup.StartupInfo.hStdOutput = nullDevice;
  startup.StartupInfo.hStdError = passedError != nullptr ? passedError : nullDevice;

  // The worker learns its channel from its environment: the program's, with the handle's number,
  // set for the one start at a time.
  static std::mutex starting;
  const std::lock_guard one(starting);
  const std::string handleNumber = std::to_string(reinterpret_cast<std::uintptr_t>(workerEnd));
  _putenv_s(kChannelVariable, handleNumber.c_str());
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(path->c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup.StartupInfo, &process);
  const std::string why = started ? "" : LastErrorText();
  _putenv_s(kChannelVariable, "");
  DeleteProcThreadAttributeList(attributes);
  CloseHandle(workerEnd);
  CloseHandle(nullDevice);
  if (passedError != nullptr) CloseHandle(passedError);
  if (!started) {
    CloseHandle(pipe);
    RaiseNotStarted(program.path, why);
  }
  if (HANDLE job = WorkerJob(memoryBytes)) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  return std::make_unique<TWindowsChild>(process.hProcess, pipe);
}

void AdoptWorkerChannel() {
  const char* number = std::getenv(kChannelVariable);
  if (number == nullptr || number[0] == '\0') return;
  const auto handle = static_cast<std::intptr_t>(std::strtoull(number, nullptr, 10));
  const int descriptor = _open_osfhandle(handle, _O_BINARY);
  if (descriptor >= 0 && descriptor != kWorkerChannel) {
    _dup2(descriptor, kWorkerChannel);
    _close(descriptor);
  }
}

std::string OwnProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? "" : Utf8Text(std::wstring_view(path).substr(0, slash));
}

}  // namespace quorvane
