#include "worker_pool/worker_service.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "worker_pool/child_process.h"
#include "worker_pool/worker_limits.h"

namespace quorvane {
namespace {

// Reads `count` bytes of the channel into `bytes`; false at its end.
bool ReadBytes(std::string& bytes, std::size_t count) {
  bytes.resize(count);
  for (std::size_t done = 0; done < count;) {
    const ssize_t got = read(kWorkerChannel, bytes.data() + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteBytes(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(kWorkerChannel, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Takes the program's TZ, when it changed since the last request.
void FollowTimeZone(const std::optional<std::string>& zone) {
  if (zone == CurrentTimeZone()) return;
  if (zone) {
    setenv("TZ", zone->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace

int ServeRequests(const TRequestHandler& handler) {
  std::set_new_handler([] { std::abort(); });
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
