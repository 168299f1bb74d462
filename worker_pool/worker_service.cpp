#include "worker_pool/worker_service.h"

#ifndef _WIN32
#include <sched.h>
#include <sys/socket.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "platform/environment.h"
#include "worker_pool/child_process.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

// read and write take an unsigned int count on Windows: a frame goes in pieces of at most this.
constexpr std::size_t kMaxPieceBytes = 1U << 30;
#ifdef _WIN32
using TPieceBytes = unsigned;
#else
using TPieceBytes = std::size_t;
#endif

TPieceBytes Piece(std::size_t left) { return static_cast<TPieceBytes>(std::min(left, kMaxPieceBytes)); }

#ifdef _WIN32
// Appends what the channel has, at least a byte, to `pending`; false at its end. The channel is a
// pipe there, which has no receive that does not wait: the worker sleeps until the program writes.
bool ReadMore(int channel, std::string& pending) {
  std::array<char, kChannelReadBytes> chunk;
  for (;;) {
    const int got = read(channel, chunk.data(), Piece(chunk.size()));
    if (got > 0) {
      pending.append(chunk.data(), static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}
#else
// Appends what the channel has, at least a byte, to `pending`; false at its end. Awake for
// kWorkerAwakeWait first, giving way to any thread that wants the processor, then asleep.
bool ReadMore(int channel, std::string& pending) {
  std::array<char, kChannelReadBytes> chunk;
  const auto awakeUntil = std::chrono::steady_clock::now() + kWorkerAwakeWait;
  int flags = MSG_DONTWAIT;
  for (;;) {
    const ssize_t got = recv(channel, chunk.data(), chunk.size(), flags);
    if (got > 0) {
      pending.append(chunk.data(), static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() < awakeUntil) {
      sched_yield();
    } else {
      flags = 0;
    }
  }
}
#endif

bool WriteBytes(int channel, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(channel, bytes.data() + done, Piece(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Takes the program's TZ, when it changed since the last request.
void FollowTimeZone(const std::optional<std::string>& zone) {
  if (zone == CurrentTimeZone()) return;
  SetEnvironmentVariable("TZ", zone);
  tzset();
}

}  // namespace

int ServeRequests(const TRequestHandler& handler) {
  std::set_new_handler([] { std::abort(); });
  AdoptWorkerChannel();
  return ServeRequestsOn(kWorkerChannel, [&handler](const TWorkerRequest& request) {
    FollowTimeZone(request.timeZone);
    return handler(request);
  });
}

int ServeRequestsOn(int channel, const TRequestHandler& handler) {
  std::string pending;  // what came and is not answered yet: one read takes a whole request, or a part
  for (;;) {
    if (pending.size() >= kFrameHeaderBytes) {
      const std::uint32_t length = FrameLength(pending);
      if (length > kMaxRequestBytes) return 2;
      if (pending.size() - kFrameHeaderBytes >= length) {
        const std::optional<TWorkerRequest> request =
            ParseRequest(std::string_view(pending).substr(kFrameHeaderBytes, length));
        if (!request) return 2;
        pending.erase(0, kFrameHeaderBytes + length);
        if (!WriteBytes(channel, AnswerFrame(handler(*request)))) return 0;
        continue;
      }
    }
    if (!ReadMore(channel, pending)) return pending.empty() ? 0 : 2;
  }
}

}  // namespace quorvane
