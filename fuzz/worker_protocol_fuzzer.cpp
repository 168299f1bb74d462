// Fuzzes both sides of a PDF worker's channel. The first byte is the size of the pieces in which
// the rest arrives; the rest is taken three ways:
// - as what a worker sends the program (a worker is untrusted: a crafted PDF may have taken it
//   over): the exchange gives the answer of the first frame, read to its end and not a byte past
//   it, or the reader's error (also for bytes after the frame that came with it); never a
//   deadline passed while bytes keep coming;
// - as what the program sends a worker, over a socket: every whole request before the first that is
//   none is answered, in order, and the worker says how the requests ended (a part left is none);
// - as the body of a request and of an answer: what parses is written back as the same bytes.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "storage/storage_error.h"
#include "worker_pool/worker_exchange.h"
#include "worker_pool/worker_limits.h"
#include "worker_pool/worker_protocol.h"
#include "worker_pool/worker_service.h"

namespace {

using namespace quorvane;

// A worker that has sent `sends`, handed over in pieces of at most `piece` bytes.
class TScriptedWorker final : public TChildProcess {
 public:
  TScriptedWorker(std::string_view sends, std::size_t piece) : sends_(sends), piece_(piece) {}
  bool Send(std::string_view) override { return true; }
  std::optional<std::size_t> Receive(std::span<char> out, TReadClock::time_point) override {
    const std::size_t count = std::min({out.size(), piece_, sends_.size()});
    std::memcpy(out.data(), sends_.data(), count);
    sends_.remove_prefix(count);
    return count;
  }
  TChildEnd End(bool) override { return {}; }
  std::size_t Left() const { return sends_.size(); }

 private:
  std::string_view sends_;
  std::size_t piece_;
};

std::string Body(const std::string& frame) { return frame.substr(kFrameHeaderBytes); }

// The answer of the first frame of `sends`, when it is one.
std::optional<TPdfAnswer> FirstAnswer(std::string_view sends, std::size_t& frameBytes) {
  if (sends.size() < kFrameHeaderBytes) return std::nullopt;
  const std::uint32_t length = FrameLength(sends);
  if (length > kMaxAnswerBytes || sends.size() - kFrameHeaderBytes < length) return std::nullopt;
  frameBytes = kFrameHeaderBytes + length;
  return ParseAnswer(sends.substr(kFrameHeaderBytes, length));
}

void ReadAsTheProgram(std::string_view sends, std::size_t piece) {
  TScriptedWorker worker(sends, piece);
  std::size_t frameBytes = 0;
  const std::optional<TPdfAnswer> expected = FirstAnswer(sends, frameBytes);
  try {
    const TPdfAnswer answer = Exchange(worker, {TWorkerTask::Properties, 0, "/a.pdf", std::nullopt},
                                       TReadClock::now() + std::chrono::hours(1));
    if (!expected || AnswerFrame(answer) != AnswerFrame(*expected)) std::abort();
    if (worker.Left() != sends.size() - frameBytes) std::abort();  // took bytes past its answer unseen
  } catch (const EStorageError& error) {
    // A second answer that came with the first, in one piece, makes the answer wrong.
    if ((expected && sends.size() == frameBytes) || error.Code() != EStorageError::kReaderStopped) std::abort();
  }
}

TPdfAnswer Echo(const TWorkerRequest& request) {
  TPdfAnswer answer;
  answer.Title = request.path;
  answer.Heading = request.timeZone.value_or("-");
  answer.PageCount = static_cast<std::int32_t>(request.options);
  answer.outcome = request.task == TWorkerTask::Heading ? TWorkerOutcome::Read : TWorkerOutcome::Failed;
  return answer;
}

// Larger inputs could fill the socket both ways, with nobody reading: the worker side takes these.
constexpr std::size_t kMaxSocketInput = 16 * 1024;

void ReadAsTheWorker(std::string_view sends) {
  if (sends.size() > kMaxSocketInput) return;
  std::string expected;
  int expectedStatus = 0;
  for (std::string_view left = sends; !left.empty();) {
    const std::uint32_t length = FrameLength(left);
    const std::optional<TWorkerRequest> request =
        left.size() >= kFrameHeaderBytes && length <= kMaxRequestBytes && left.size() - kFrameHeaderBytes >= length
            ? ParseRequest(left.substr(kFrameHeaderBytes, length))
            : std::nullopt;
    if (!request) {
      expectedStatus = 2;
      break;
    }
    expected += AnswerFrame(Echo(*request));
    left.remove_prefix(kFrameHeaderBytes + length);
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
  if (write(ends[0], sends.data(), sends.size()) != static_cast<ssize_t>(sends.size())) std::abort();
  shutdown(ends[0], SHUT_WR);
  const int status = ServeRequestsOn(ends[1], Echo);
  close(ends[1]);
  std::string answers;
  char chunk[4096];
  for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;)
    answers.append(chunk, static_cast<std::size_t>(got));
  close(ends[0]);
  if (status != expectedStatus || answers != expected) std::abort();
}

void ParseAsBodies(std::string_view body) {
  if (const std::optional<TWorkerRequest> request = ParseRequest(body); request && Body(RequestFrame(*request)) != body)
    std::abort();
  if (const std::optional<TPdfAnswer> answer = ParseAnswer(body); answer && Body(AnswerFrame(*answer)) != body)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = std::size_t{data[0]} + 1;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReadAsTheProgram(rest, piece);
  ReadAsTheWorker(rest);
  ParseAsBodies(rest);
  return 0;
}
