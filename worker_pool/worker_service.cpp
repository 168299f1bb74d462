#include "worker_pool/worker_service.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Reads `count` bytes of the channel into `bytes`; false at its end.
bool ReadBytes(std::string& bytes, std::size_t count) {
  bytes.resize(count);
  for (std::size_t done = 0; done < count;) {
    const ssize_t got = read(kWorkerChannel, bytes.data() + done, Piece(count - done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteBytes(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(kWorkerChannel, bytes.data() + done, Piece(bytes.size() - done));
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
  std::string header;
  std::string body;
  while (ReadBytes(header, kFrameHeaderBytes)) {
    const std::uint32_t length = FrameLength(header);
    if (length > kMaxRequestBytes || !ReadBytes(body, length)) return 2;
    const std::optional<TWorkerRequest> request = ParseRequest(body);
    if (!request) return 2;
    FollowTimeZone(request->timeZone);
    if (!WriteBytes(AnswerFrame(handler(*request)))) return 0;
  }
  return 0;
}

}  // namespace quorvane
