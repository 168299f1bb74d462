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
bool ReadBytes(int channel, std::string& bytes, std::size_t count) {
  bytes.resize(count);
  for (std::size_t done = 0; done < count;) {
    const ssize_t got = read(channel, bytes.data() + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteBytes(int channel, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(channel, bytes.data() + done, bytes.size() - done);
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
  return ServeRequestsOn(kWorkerChannel, [&handler](const TWorkerRequest& request) {
    FollowTimeZone(request.timeZone);
    return handler(request);
  });
}

int ServeRequestsOn(int channel, const TRequestHandler& handler) {
  std::string header;
  std::string body;
  while (ReadBytes(channel, header, kFrameHeaderBytes)) {
    const std::uint32_t length = FrameLength(header);
    if (length > kMaxRequestBytes || !ReadBytes(channel, body, length)) return 2;
    const std::optional<TWorkerRequest> request = ParseRequest(body);
    if (!request) return 2;
    if (!WriteBytes(channel, AnswerFrame(handler(*request)))) return 0;
  }
  return 0;
}

}  // namespace quorvane
