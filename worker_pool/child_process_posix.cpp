// Workers on POSIX systems with Linux's parent-death signal: fork and exec from one thread that
// lives as long as the program, a socket pair as the channel.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "storage/storage_error.h"
#include "worker_pool/child_process.h"
#include "worker_pool/worker_limits.h"

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_ADDRESS_SANITIZER 1
#elif defined(__SANITIZE_THREAD__)
#define QUORVANE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_ADDRESS_SANITIZER 1
#elif __has_feature(thread_sanitizer)
#define QUORVANE_THREAD_SANITIZER 1
#endif
#endif

namespace quorvane {
namespace {

// The lowest number the descriptors a worker is given take in the program, above those it gets them
// at, so that putting one in its place never overwrites another.
constexpr int kFirstPassedDescriptor = 10;

// The parent-death signal is sent when the thread that started the worker ends, not the program:
// every worker is started from this thread, which never ends before the program does.
class TStarterThread {
 public:
  TStarterThread() {
    std::thread([this] { Serve(); }).detach();
  }
  void Run(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return work_ == nullptr; });
    work_ = &work;
    done_ = false;
    pending_.notify_all();
    finished_.wait(lock, [this] { return done_; });
    work_ = nullptr;
    idle_.notify_all();
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      pending_.wait(lock, [this] { return work_ != nullptr && !done_; });
      (*work_)();
      done_ = true;
      finished_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable pending_, finished_, idle_;
  const std::function<void()>* work_ = nullptr;
  bool done_ = false;
};

TStarterThread& StarterThread() {
  static TStarterThread* const thread = new TStarterThread;  // never destroyed: its thread runs to the end
  return *thread;
}

[[noreturn]] void RaiseNotStarted(const std::string& path, int error) {
  throw EStorageError(EStorageError::kReaderStopped,
                      "the reader cannot be started (" + path + ": " + std::strerror(error) + ")");
}

int Passed(int descriptor) {
  const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstPassedDescriptor);
  close(descriptor);
  return moved;
}

// The environment of a worker. Under AddressSanitizer, whose shadow memory takes terabytes of
// address space, the memory cap is its resident-size limit instead, and reaching it aborts.
std::vector<std::string> WorkerEnvironment(std::uint64_t memoryBytes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
#ifdef QUORVANE_ADDRESS_SANITIZER
  const std::string cap = "hard_rss_limit_mb=" + std::to_string(memoryBytes >> 20) + ":abort_on_error=1";
  bool found = false;
  for (std::string& entry : environment) {
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      entry += ":" + cap;
      found = true;
    }
  }
  if (!found) environment.push_back("ASAN_OPTIONS=" + cap);
#else
  (void)memoryBytes;
#endif
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Every descriptor above the channel is closed when the worker's program starts: what the program
// has open without close-on-exec (a journal, another library's files) is no business of a reader of
// untrusted files (Linux 5.11 and later; Debian 12 has 6.1). Async-signal-safe, for the new process.
void KeepOnlyTheWorkersDescriptors() { close_range(kWorkerChannel + 1, ~0U, CLOSE_RANGE_CLOEXEC); }

// In the new process, before its program runs: only async-signal-safe calls. Ends it when the
// program that started it has already gone.
[[noreturn]] void BecomeWorker(pid_t parent, int channel, int nullDevice, int report, std::uint64_t memoryBytes,
                               char* const* arguments, char* const* environment) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
    // The sanitizers' shadow memory takes terabytes of address space: under AddressSanitizer the cap
    // is its resident-size limit (above); ThreadSanitizer keeps no such limit, so its builds, made
    // for the tests of threads, run their workers without a cap.
#if !defined(QUORVANE_ADDRESS_SANITIZER) && !defined(QUORVANE_THREAD_SANITIZER)
  const rlimit cap{static_cast<rlim_t>(memoryBytes), static_cast<rlim_t>(memoryBytes)};
  setrlimit(RLIMIT_AS, &cap);
#else
  (void)memoryBytes;
#endif
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &byDefault, nullptr);
  if (dup2(nullDevice, STDIN_FILENO) < 0 || dup2(nullDevice, STDOUT_FILENO) < 0 || dup2(channel, kWorkerChannel) < 0) {
    _exit(127);
  }
  KeepOnlyTheWorkersDescriptors();
  execve(arguments[0], arguments, environment);
  const int error = errno;
  [[maybe_unused]] const ssize_t wrote = write(report, &error, sizeof error);
  _exit(127);
}

// Waits for `pid` to end, and says how it ended.
int Reaped(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

class TPosixChild final : public TChildProcess {
 public:
  TPosixChild(pid_t pid, int channel) : pid_(pid), channel_(channel) {}
  ~TPosixChild() override {
    if (pid_ > 0) End(true);
  }

  bool Send(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t sent = send(channel_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  std::optional<std::size_t> Receive(std::span<char> out, TReadClock::time_point deadline) override {
    for (;;) {
      const auto left =
          std::max<long long>(std::chrono::ceil<std::chrono::milliseconds>(deadline - TReadClock::now()).count(), 0);
      pollfd ready{channel_, POLLIN, 0};
      const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, 60'000)));
      if (polled < 0 && errno != EINTR) return 0;
      if (polled == 0 && left == 0) return std::nullopt;
      if (polled <= 0) continue;
      const ssize_t got = recv(channel_, out.data(), out.size(), 0);
      if (got < 0 && errno == EINTR) continue;
      return got < 0 ? 0 : static_cast<std::size_t>(got);
    }
  }

  TChildEnd End(bool killNow) override {
    close(channel_);
    if (killNow || !EndsWithin(kWorkerExitGrace)) kill(pid_, SIGKILL);
    const int status = Reaped(pid_);
    pid_ = -1;
    if (WIFSIGNALED(status)) return {WTERMSIG(status), 0};
    return {0, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
  }

 private:
  // Whether the worker ends by itself within `grace`: a worker that closed its side and goes on
  // must not hold the program past its deadline.
  bool EndsWithin(std::chrono::milliseconds grace) const {
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));  // glibc 2.36 declares it wrongly for C++
    if (process < 0) return false;
    pollfd ended{process, POLLIN, 0};
    int polled = 0;
    while ((polled = poll(&ended, 1, static_cast<int>(grace.count()))) < 0 && errno == EINTR) {
    }
    close(process);
    return polled > 0;
  }

  pid_t pid_;
  int channel_;
};

}  // namespace

std::unique_ptr<TChildProcess> StartChildProcess(const TWorkerProgram& program, std::uint64_t memoryBytes) {
  std::vector<std::string> argumentTexts{program.path};
  argumentTexts.insert(argumentTexts.end(), program.arguments.begin(), program.arguments.end());
  std::vector<std::string> environmentTexts = WorkerEnvironment(memoryBytes);
  const std::vector<char*> arguments = Pointers(argumentTexts);
  const std::vector<char*> environment = Pointers(environmentTexts);

  int channel[2];
  int report[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) RaiseNotStarted(program.path, errno);
  if (pipe2(report, O_CLOEXEC) != 0) {
    const int error = errno;
    close(channel[0]);
    close(channel[1]);
    RaiseNotStarted(program.path, error);
  }
  report[1] = Passed(report[1]);
  const int workerSide = Passed(channel[1]);
  const int nullDevice = Passed(open("/dev/null", O_RDWR | O_CLOEXEC));
  const pid_t parent = getpid();
  pid_t pid = -1;
  int forkError = 0;
  StarterThread().Run([&] {
    pid = fork();
    if (pid == 0)
      BecomeWorker(parent, workerSide, nullDevice, report[1], memoryBytes, arguments.data(), environment.data());
    forkError = errno;
  });
  close(workerSide);
  close(nullDevice);
  close(report[1]);
  int execError = 0;
  ssize_t got = 0;
  if (pid > 0) {
    while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
  }
  close(report[0]);
  if (pid < 0 || got > 0) {
    close(channel[0]);
    if (pid > 0) Reaped(pid);
    RaiseNotStarted(program.path, pid < 0 ? forkError : execError);
  }
  return std::make_unique<TPosixChild>(pid, channel[0]);
}

void AdoptWorkerChannel() {}

std::string OwnProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace quorvane
