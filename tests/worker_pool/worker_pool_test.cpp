#include "worker_pool/worker_pool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "storage/storage_error.h"
#include "tests/support/temp_folder.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using ::testing::MatchesRegex;

TWorkerProgram TestWorker(std::vector<std::string> arguments = {}) { return {QUORVANE_TEST_WORKER, arguments}; }

// The message of the error that `ask` raises, "" when it raises none.
template <typename Ask>
std::string ErrorOf(Ask ask, int* code = nullptr) {
  try {
    ask();
  } catch (const EStorageError& error) {
    if (code) *code = error.Code();
    return error.what();
  }
  return "";
}

bool ProcessGone(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("State:", 0) == 0) return line.find('Z') != std::string::npos;  // a zombie has ended
  }
  return true;
}

std::set<int> OpenDescriptors() {
  std::set<int> open;
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) >= 0) open.insert(descriptor);
  }
  return open;
}

TEST(WorkerPoolTest, OneWorkerAnswersRequestAfterRequest) {
  TWorkerPool pool(TestWorker(), 4, kWorkerMemoryBytes);
  for (std::uint32_t i = 0; i < 50; ++i) {
    const TPdfAnswer answer = pool.Ask(
        {TWorkerTask::Heading, i, "/docs/file" + std::to_string(i) + ".pdf", std::nullopt}, TReadClock::now() + 10s);
    EXPECT_EQ(answer.Title, "file" + std::to_string(i) + ".pdf");
    EXPECT_EQ(answer.PageCount, static_cast<std::int32_t>(i));  // the options reach the worker
  }
  EXPECT_EQ(pool.StartedCount(), 1u);
}

// Whatever ends a worker, its document gets the reason, the worker is replaced and the next
// document is read.
TEST(WorkerPoolTest, AWorkerThatFailsIsEndedAndTheNextDocumentIsRead) {
  const test::TempFolder folder;
  struct TCase {
    const char* name;
    const char* reason;  // a regular expression
    int code;
    std::chrono::milliseconds deadline;
  };
  const TCase cases[] = {
      {"crash.pdf", "the reader stopped \\(signal [0-9]+\\)", EStorageError::kReaderStopped, 20s},
      {"abort.pdf", "the reader stopped \\(signal 6\\)", EStorageError::kReaderStopped, 20s},
      {"stack.pdf", "the reader stopped \\(signal [0-9]+\\)", EStorageError::kReaderStopped, 20s},
      {"exit.pdf", "the reader stopped \\(exit status 3\\)", EStorageError::kReaderStopped, 20s},
      {"garbage.pdf", "the reader stopped \\(a wrong answer\\)", EStorageError::kReaderStopped, 20s},
      {"hang.pdf", "took too long to read", EStorageError::kTimedOut, 300ms},
      // Past the memory cap, long before it would take 2 GiB and wait.
      {"allocate.pdf", "the reader stopped \\(signal 6\\)", EStorageError::kReaderStopped, 20s},
  };
  auto pool = std::make_unique<TWorkerPool>(TestWorker(), 1, kWorkerMemoryBytes);
  std::size_t started = 1;  // each failure's worker is the one the document before it was read by
  for (const TCase& c : cases) {
    int code = 0;
    const std::string path = folder.Path() + c.name;
    const auto start = TReadClock::now();
    EXPECT_THAT(ErrorOf(
                    [&] {
                      pool->Ask({TWorkerTask::Properties, 0, path, std::nullopt}, TReadClock::now() + c.deadline);
                    },
                    &code),
                MatchesRegex(c.reason))
        << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_LT(TReadClock::now() - start, c.deadline + 5s) << c.name;  // not waited for past the deadline
    EXPECT_LE(waitpid(-1, nullptr, WNOHANG), 0) << c.name << ": the ended worker was left a zombie";
    EXPECT_EQ(pool->Ask({TWorkerTask::Properties, 0, folder.Path() + "next.pdf", std::nullopt}, TReadClock::now() + 10s)
                  .Title,
              "next.pdf")
        << c.name;
    ++started;
    EXPECT_EQ(pool->StartedCount(), started) << c.name;
  }
  pool.reset();
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a worker outlived its pool";
  EXPECT_EQ(errno, ECHILD);
}

// A worker that closes its channel and goes on is no answer that may yet come: it is ended at once,
// well within the deadline.
TEST(WorkerPoolTest, AWorkerThatClosesItsChannelIsEndedWithinTheDeadline) {
  const test::TempFolder folder;
  const std::string path = folder.Path() + "close.pdf";
  TWorkerPool pool(TestWorker(), 1, kWorkerMemoryBytes);
  // Should the pool wait for it, the test ends the worker itself after a while, and fails.
  std::jthread watchdog([&path](std::stop_token stop) {
    for (int i = 0; i < 200 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(50ms);
    pid_t worker = 0;
    std::ifstream(path) >> worker;
    if (!stop.stop_requested() && worker > 0) kill(worker, SIGKILL);
  });
  const auto start = TReadClock::now();
  EXPECT_EQ(ErrorOf([&] {
              pool.Ask({TWorkerTask::Properties, 0, path, std::nullopt}, TReadClock::now() + 2s);
            }),
            "the reader stopped (signal 9)");
  EXPECT_LT(TReadClock::now() - start, 2s);
  watchdog.request_stop();
}

// An idle worker that ended meanwhile, or that said more than its answer, is replaced before it is
// given a document: that document is read as any other, and never gets another's answer.
TEST(WorkerPoolTest, AnIdleWorkerThatEndedOrSaidTooMuchIsReplaced) {
  for (const char* name : {"leave.pdf", "chatter.pdf"}) {
    TWorkerPool pool(TestWorker(), 1, kWorkerMemoryBytes);
    const TPdfAnswer first =
        pool.Ask({TWorkerTask::Properties, 0, std::string("/x/") + name, std::nullopt}, TReadClock::now() + 10s);
    ASSERT_EQ(first.Title, name);
    if (std::string_view(name) == "leave.pdf") {
      // Until it has ended whole (a zombie leader may still have threads, and its channel open);
      // WNOWAIT leaves it to the pool to reap.
      siginfo_t ended{};
      for (int i = 0; i < 500 && ended.si_pid != first.PageCount; ++i) {
        std::this_thread::sleep_for(10ms);
        waitid(P_PID, static_cast<id_t>(first.PageCount), &ended, WEXITED | WNOHANG | WNOWAIT);
      }
    } else {
      std::this_thread::sleep_for(500ms);  // for its second answer, sent within a millisecond of the first's read
    }
    EXPECT_EQ(pool.Ask({TWorkerTask::Properties, 0, "/x/next.pdf", std::nullopt}, TReadClock::now() + 10s).Title,
              "next.pdf")
        << name;
    EXPECT_EQ(pool.StartedCount(), 2u) << name;
  }
}

// The program keeps its own files to itself: a worker has only its channel (and the program's
// standard error), and what the pool opens is closed in any other program the program starts.
TEST(WorkerPoolTest, NoDescriptorPassesToAnotherProgram) {
  const std::set<int> before = OpenDescriptors();
  const int inherited = open("/dev/null", O_RDONLY);  // as a library opens a file, without close-on-exec
  ASSERT_GE(inherited, 0);
  {
    TWorkerPool pool(TestWorker(), 1, kWorkerMemoryBytes);
    EXPECT_EQ(pool.Ask({TWorkerTask::Heading, 0, "/x/descriptors.pdf", std::nullopt}, TReadClock::now() + 10s).Heading,
              "0 1 2 3");
    for (const int descriptor : OpenDescriptors()) {
      if (descriptor == inherited || before.contains(descriptor)) continue;
      EXPECT_TRUE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC) << descriptor;
    }
  }
  close(inherited);
}

// A worker that ends while the program still writes its request (here one longer than a worker
// takes) is an error of that document, not a SIGPIPE that ends the program.
TEST(WorkerPoolTest, AWorkerThatEndsDuringTheRequestLeavesTheProgramRunning) {
  TWorkerPool pool(TestWorker(), 1, kWorkerMemoryBytes);
  const std::string longPath = "/x/" + std::string(kMaxRequestBytes + 1, 'a');
  EXPECT_EQ(ErrorOf([&] {
              pool.Ask({TWorkerTask::Properties, 0, longPath, std::nullopt}, TReadClock::now() + 10s);
            }),
            "the reader stopped (exit status 2)");
  EXPECT_EQ(pool.Ask({TWorkerTask::Properties, 0, "/x/next.pdf", std::nullopt}, TReadClock::now() + 10s).Title,
            "next.pdf");
}

TEST(WorkerPoolTest, ThreadsShareAtMostTheirNumberOfWorkers) {
  TWorkerPool pool(TestWorker(), 2, kWorkerMemoryBytes);
  std::vector<std::jthread> threads;
  std::atomic<int> wrong = 0;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&pool, &wrong, t] {
      for (int i = 0; i < 25; ++i) {
        const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i) + ".pdf";
        if (pool.Ask({TWorkerTask::Properties, 0, "/x/" + name, std::nullopt}, TReadClock::now() + 20s).Title != name)
          ++wrong;
      }
    });
  }
  threads.clear();
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(pool.StartedCount(), 2u);
}

// A worker's executable that is missing, not executable or no program, or that ends at once, makes
// each PDF a read error with the reason; the next is tried again.
TEST(WorkerPoolTest, AProgramThatCannotStartIsAReadError) {
  const test::TempFolder folder;
  const std::string notExecutable = folder.Write("not-executable", "#!/bin/sh\n");
  const std::string noProgram = folder.Write("no-program", "no program");
  std::filesystem::permissions(noProgram, std::filesystem::perms::owner_all);
  const struct {
    std::string program;
    std::string reason;
  } cases[] = {
      {"/nonexistent/quorvane-pdf-worker",
       "the reader cannot be started (/nonexistent/quorvane-pdf-worker: No such file or directory)"},
      {notExecutable, "the reader cannot be started (" + notExecutable + ": Permission denied)"},
      {folder.Path(), "the reader cannot be started (" + folder.Path() + ": Permission denied)"},
      {noProgram, "the reader cannot be started (" + noProgram + ": Exec format error)"},
      {"/bin/true", "the reader stopped (exit status 0)"},
  };
  for (const auto& c : cases) {
    TWorkerPool pool({c.program, {}}, 1, kWorkerMemoryBytes);
    for (int attempt = 0; attempt < 2; ++attempt) {
      int code = 0;
      EXPECT_EQ(ErrorOf(
                    [&] {
                      pool.Ask({TWorkerTask::Properties, 0, "/a.pdf", std::nullopt}, TReadClock::now() + 10s);
                    },
                    &code),
                c.reason);
      EXPECT_EQ(code, EStorageError::kReaderStopped) << c.program;
    }
    EXPECT_EQ(pool.StartedCount(), 2u) << c.program;
  }
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a worker that could not start was left a zombie";
}

// A program killed while its worker hangs takes the worker with it.
TEST(WorkerPoolTest, NoWorkerOutlivesTheProgram) {
  const test::TempFolder folder;
  const std::string pidFile = folder.Path() + "hang-pid";
  const pid_t parent = fork();
  if (parent == 0) {
    execl(QUORVANE_TEST_POOL_PARENT, QUORVANE_TEST_POOL_PARENT, QUORVANE_TEST_WORKER, pidFile.c_str(), nullptr);
    _exit(127);
  }
  pid_t worker = 0;
  for (int i = 0; i < 200 && worker == 0; ++i) {
    std::this_thread::sleep_for(50ms);
    std::ifstream(pidFile) >> worker;
  }
  ASSERT_GT(worker, 0);
  EXPECT_FALSE(ProcessGone(worker));
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = ProcessGone(worker);
    if (!gone) std::this_thread::sleep_for(25ms);
  }
  EXPECT_TRUE(gone);
  if (!gone) kill(worker, SIGKILL);
}

}  // namespace
}  // namespace quorvane
