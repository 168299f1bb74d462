/*
 * Runs a TWorkerPool against helper programs and checks what a caller of Ask sees: the answer's
 * fields, the raised error's text and code, and the number of workers started. The test worker
 * behaves according to the document's file name, so crash.pdf provokes a failure while other names
 * come back as the title. The build must define QUORVANE_TEST_WORKER and
 * QUORVANE_TEST_POOL_PARENT. The last test works from outside, through process ids and /proc.
 */
#include "worker_pool/worker_pool.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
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
  // Only EStorageError is caught; an exception of another type passes through and fails the test.
  // When nothing is raised, *code keeps the caller's value.
  try {
    ask();
  } catch (const EStorageError& error) {
    if (code) *code = error.Code();
    return error.what();
  }
  return "";
}

TEST(WorkerPoolTest, OneWorkerAnswersRequestAfterRequest) {
  // There is room for four workers, yet requests made one after another must all go to the same
  // one.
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
  // MatchesRegex must match the whole message, so its parentheses are escaped. Only the hang
  // relies on its deadline, hence 300 ms; the others get 20 s to end by themselves.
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
  // With room for one worker, next.pdf can be read only after the failed one is replaced. The
  // expected count goes from 1 to 2 with the first case and reaches 8 after the seventh.
  TWorkerPool pool(TestWorker(), 1, kWorkerMemoryBytes);
  std::size_t started = 1;  // each failure's worker is the one the document before it was read by
  for (const TCase& c : cases) {
    int code = 0;
    const std::string path = folder.Path() + c.name;
    const auto start = TReadClock::now();
    EXPECT_THAT(ErrorOf(
                    [&] {
                      pool.Ask({TWorkerTask::Properties, 0, path, std::nullopt}, TReadClock::now() + c.deadline);
                    },
                    &code),
                MatchesRegex(c.reason))
        << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_LT(TReadClock::now() - start, c.deadline + 5s) << c.name;  // not waited for past the deadline
    EXPECT_EQ(
        pool.Ask({TWorkerTask::Properties, 0, folder.Path() + "next.pdf", std::nullopt}, TReadClock::now() + 10s).Title,
        "next.pdf")
        << c.name;
    ++started;
    EXPECT_EQ(pool.StartedCount(), started) << c.name;
  }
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
  // Clearing the vector joins the threads, so all 100 answers are in before the counter is read.
  threads.clear();
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(pool.StartedCount(), 2u);
}

TEST(WorkerPoolTest, AProgramThatCannotStartIsAReadError) {
  TWorkerPool pool({"/nonexistent/quorvane-pdf-worker", {}}, 1, kWorkerMemoryBytes);
  int code = 0;
  EXPECT_THAT(ErrorOf(
                  [&] {
                    pool.Ask({TWorkerTask::Properties, 0, "/a.pdf", std::nullopt}, TReadClock::now() + 10s);
                  },
                  &code),
              MatchesRegex("the reader cannot be started \\(/nonexistent/quorvane-pdf-worker: .*\\)"));
  EXPECT_EQ(code, EStorageError::kReaderStopped);
}

// A missing status file leaves no line to read, so the loop falls through to true: the process is
// gone.
bool ProcessGone(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("State:", 0) == 0) return line.find('Z') != std::string::npos;  // a zombie has ended
  }
  return true;
}

// A program killed while its worker hangs takes the worker with it.
TEST(WorkerPoolTest, NoWorkerOutlivesTheProgram) {
  const test::TempFolder folder;
  const std::string pidFile = folder.Path() + "hang-pid";
  const pid_t parent = fork();
  if (parent == 0) {
    execl(QUORVANE_TEST_POOL_PARENT, QUORVANE_TEST_POOL_PARENT, QUORVANE_TEST_WORKER, pidFile.c_str(), nullptr);
    // Reached only when execl fails; _exit ends the forked copy without running the test program's
    // exit handlers.
    _exit(127);
  }
  pid_t worker = 0;
  // Waits up to about 10 s (200 times 50 ms); a file that is missing or still empty leaves worker
  // at 0.
  for (int i = 0; i < 200 && worker == 0; ++i) {
    std::this_thread::sleep_for(50ms);
    std::ifstream(pidFile) >> worker;
  }
  ASSERT_GT(worker, 0);
  // The worker must be alive before the kill, or its absence afterwards would prove nothing.
  EXPECT_FALSE(ProcessGone(worker));
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
  bool gone = false;
  // The worker is not a child of this process, so waitpid cannot report its end; /proc is polled
  // for about 5 s instead.
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = ProcessGone(worker);
    if (!gone) std::this_thread::sleep_for(25ms);
  }
  EXPECT_TRUE(gone);
  if (!gone) kill(worker, SIGKILL);
}

}  // namespace
}  // namespace quorvane
