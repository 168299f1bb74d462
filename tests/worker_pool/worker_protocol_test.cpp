/*
 * Checks the message format between pool and worker without starting a process: requests and
 * answers are framed, stripped of their header by Body, parsed back and compared with what went
 * in. The last test damages good bodies and expects the parsers to refuse them.
 */
#include "worker_pool/worker_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The length in the header must count the bytes after it, not the header itself; the parsers take
// only those bytes.
std::string Body(const std::string& frame) {
  EXPECT_EQ(FrameLength(frame), frame.size() - kFrameHeaderBytes);
  return frame.substr(kFrameHeaderBytes);
}

TPdfAnswer FullAnswer() {
  TPdfAnswer answer;
  answer.outcome = TWorkerOutcome::Failed;
  answer.failure = "The PDF cannot be opened: reason.";
  // Length 10 takes in the zero byte inside the text, the two-byte letter at its end and the
  // literal's own closing zero.
  answer.Title = std::string("T\0itle \xC3\xA9", 10);
  answer.Subject = "Subject";
  // Longer than 65,535, so a length kept in 16 bits could not carry it.
  answer.Author = std::string(70'000, 'a');
  answer.Keywords = "k1, k2";
  answer.Company = "";
  answer.Created = 45123.5;
  answer.LastSaved = -1.25;
  answer.PageCount = -7;
  answer.Heading = "A heading";
  return answer;
}

TEST(WorkerProtocolTest, RequestsAndAnswersComeBackAsTheyWent) {
  // The time zones are absent, empty and named, because nullopt and "" must stay different after
  // the trip.
  for (const TWorkerRequest& request :
       {TWorkerRequest{TWorkerTask::Properties, 0, "/a/b.pdf", std::nullopt},
        TWorkerRequest{TWorkerTask::Heading, 0xDEADBEEF, "", ""},
        TWorkerRequest{TWorkerTask::Heading, 1, std::string("x\0\n\xFF", 4), "Europe/Berlin"}}) {
    const std::optional<TWorkerRequest> back = ParseRequest(Body(RequestFrame(request)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->task, request.task);
    EXPECT_EQ(back->options, request.options);
    EXPECT_EQ(back->path, request.path);
    EXPECT_EQ(back->timeZone, request.timeZone);
  }
  for (const TPdfAnswer& answer : {TPdfAnswer{}, FullAnswer()}) {
    const std::optional<TPdfAnswer> back = ParseAnswer(Body(AnswerFrame(answer)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, answer);
  }
}

TEST(WorkerProtocolTest, HeadingOptionsGoAsBits) {
  for (const bool scans : {false, true}) {
    const TWorkerRequest request{TWorkerTask::Heading, HeadingOptionBits(THeadingOptions{scans}), "/a.pdf", {}};
    const std::optional<TWorkerRequest> back = ParseRequest(Body(RequestFrame(request)));
    ASSERT_TRUE(back);
    EXPECT_EQ(HeadingOptionsOf(back->options).readScannedPages, scans);
  }
  EXPECT_EQ(HeadingOptionBits({}), 0u) << "the default read is the request of no options";
  EXPECT_FALSE(HeadingOptionsOf(0xFFFFFFFE).readScannedPages) << "only bit 0 asks for scans";
}

// A body cut anywhere, or with a byte more, is no message; nor is an unknown task or outcome.
TEST(WorkerProtocolTest, RefusesWhatIsNotOneWholeMessage) {
  const std::string request = Body(RequestFrame({TWorkerTask::Heading, 5, "/p.pdf", "UTC"}));
  const std::string answer = Body(AnswerFrame(FullAnswer()).substr(0, 200'000));
  for (std::size_t cut = 0; cut < request.size(); ++cut) EXPECT_FALSE(ParseRequest(request.substr(0, cut))) << cut;
  // The author alone has 70,000 characters, so only every 97th length is tried.
  for (std::size_t cut = 0; cut < answer.size(); cut += 97) EXPECT_FALSE(ParseAnswer(answer.substr(0, cut))) << cut;
  EXPECT_FALSE(ParseRequest(request + "x"));
  EXPECT_FALSE(ParseAnswer(answer + "x"));
  // Only the first byte of a good body is changed, so the refusal can come from nothing but the
  // task.
  for (const char task : {'\0', '\3', '\xFF'}) EXPECT_FALSE(ParseRequest(task + request.substr(1)));
  EXPECT_FALSE(ParseAnswer('\3' + answer.substr(1)));
}

}  // namespace
}  // namespace quorvane
