/*
 * Forks a child that reads the heading and sends it back through one pipe, with its standard error
 * on a second. The parent polls both pipes until each reaches its end or the limit passes, kills a
 * child that is late, then reaps it and judges the run by its exit status. Text that arrived
 * before a timeout stays in the result.
 */
#include "tests/pdf/heading_in_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "pdf/pdf_heading.h"

namespace quorvane::test {
namespace {

void WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    // A pipe may take only part of the text, so the rest is offered again from `done`.
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace

THeadingRun ReadPdfHeadingInChild(const std::string& path, std::chrono::seconds limit) {
  THeadingRun run;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    close(err[0]);
    dup2(err[1], STDERR_FILENO);
    WriteAll(out[1], ReadPdfHeading(path));
    // _exit skips the stdio flush of exit, so output the parent had buffered before the fork is
    // not written twice.
    _exit(0);
  }
  // While the parent holds a write end open, read never reports the end of that pipe and the loop
  // would run until the limit.
  close(out[1]);
  close(err[1]);
  std::array<pollfd, 2> fds = {pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0}};
  std::array<std::string*, 2> texts = {&run.heading, &run.errorOutput};
  int open = 2;
  bool timedOut = false;
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(start + limit - std::chrono::steady_clock::now());
    // The time left is worked out anew each round, so a child that keeps printing cannot stretch
    // the limit.
    if (left.count() <= 0 || poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0) {
      timedOut = true;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        // poll ignores a negative descriptor, so the other pipe can still be waited for.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.finished = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace quorvane::test
