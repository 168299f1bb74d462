// A worker for the tests, speaking the pool's protocol. With the argument "crash-always" every
// request ends it with SIGSEGV. Otherwise the request's file name decides: "crash..." (SIGSEGV),
// "abort...", "stack..." (a recursion without end), "exit..." (status 3), "garbage..." (no answer
// frame), "hang..." (writes its process id into the file, then waits for ever), "allocate..." (takes
// memory until 2 GiB, then waits for ever: only the memory cap ends it early), "close..." (closes
// its channel, writes its process id into the file and waits for ever), "leave..." (answers with its
// process id as PageCount, then exits), "chatter..." (answers, and once the
// program has read it answers again), "descriptors..." (answers with
// the descriptors it has open as Heading: "0 1 2 3"); any other name is answered with the name as
// Title and Heading and the request's options as PageCount.
#include <fcntl.h>
#include <signal.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "worker_pool/child_process.h"
#include "worker_pool/worker_protocol.h"
#include "worker_pool/worker_service.h"

namespace {

using namespace quorvane;

[[noreturn]] void WaitForEver() {
#ifdef _WIN32
  for (;;) Sleep(INFINITE);
#else
  for (;;) pause();
#endif
}

// Each call takes a frame of 4 KiB until the stack ends; the compiler is not told that it never returns.
int Recurse(int depth, bool deeper) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  return deeper ? Recurse(depth + 1, frame[0] != 1 || depth >= 0) + frame[0] : 0;
}

void Allocate() {
  constexpr std::size_t kChunk = 64 << 20;
  std::vector<char*> kept;
  for (std::size_t taken = 0; taken < (std::size_t{2} << 30); taken += kChunk) {
    char* chunk = new char[kChunk];
    std::memset(chunk, 1, kChunk);
    kept.push_back(chunk);
  }
  WaitForEver();
}

void WriteWhole(const std::string& bytes) {
  if (write(kWorkerChannel, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
}

#ifndef _WIN32
// The pool's own tests of these two run where the channel is a socket and descriptors are numbers.
std::string OpenDescriptors() {
  std::string open;
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) < 0) continue;
    open += (open.empty() ? "" : " ") + std::to_string(descriptor);
  }
  return open;
}
#endif

TPdfAnswer Answer(const TWorkerRequest& request) {
  const std::string name = std::filesystem::path(request.path).filename().string();
  const auto is = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  if (is("crash")) raise(SIGSEGV);
  if (is("abort")) std::abort();
  if (is("stack")) Recurse(0, true);
  if (is("exit")) _exit(3);
  if (is("garbage")) {
    [[maybe_unused]] const auto wrote = write(kWorkerChannel, "\xff\xff\xff\xff", 4);
    WaitForEver();
  }
  if (is("hang")) {
    std::ofstream(request.path) << getpid() << "\n";
    WaitForEver();
  }
  if (is("allocate")) Allocate();
  if (is("close")) {
    close(kWorkerChannel);
    std::ofstream(request.path) << getpid() << "\n";
    WaitForEver();
  }
  TPdfAnswer answer;
  answer.Title = name;
  answer.Heading = name;
  answer.PageCount = static_cast<std::int32_t>(request.options);
  if (is("leave")) {
    answer.PageCount = getpid();
    WriteWhole(AnswerFrame(answer));
    _exit(0);
  }
#ifndef _WIN32
  if (is("chatter")) {
    WriteWhole(AnswerFrame(answer));
    for (int queued = 1; ioctl(kWorkerChannel, SIOCOUTQ, &queued) == 0 && queued > 0;) usleep(1000);
    WriteWhole(AnswerFrame(answer));
    WaitForEver();
  }
  if (is("descriptors")) answer.Heading = OpenDescriptors();
#endif
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "crash-always") == 0) {
    return ServeRequests([](const TWorkerRequest&) -> TPdfAnswer {
      raise(SIGSEGV);
      return {};
    });
  }
  return ServeRequests(Answer);
}
