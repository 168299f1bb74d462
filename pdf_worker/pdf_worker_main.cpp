// quorvane-pdf-worker: reads PDFs for the program, with qpdf and poppler, one request at a time on
// the channel the program started it with (worker_pool/). Each request names a file; the answer
// holds its properties or its heading, or why it cannot be read.
#include <exception>
#include <memory>

#include "pdf/pdf_heading.h"
#include "pdf/pdf_reader.h"
#include "storage/byte_source.h"
#include "storage/storage_error.h"
#include "worker_pool/worker_service.h"

namespace {

using namespace quorvane;

TPdfAnswer Properties(const std::string& path) {
  const TPdfReading reading = ReadPdf(std::make_shared<FileByteSource>(path), path);
  TPdfAnswer answer;
  if (reading.verdict == TPdfVerdict::NeedsPassword) {
    answer.outcome = TWorkerOutcome::NeedsPassword;
    return answer;
  }
  const TPdfProperties& p = reading.properties;
  answer.Title = p.Title;
  answer.Subject = p.Subject;
  answer.Author = p.Author;
  answer.Keywords = p.Keywords;
  answer.Company = p.Company;
  answer.Created = p.Created;
  answer.LastSaved = p.LastSaved;
  answer.PageCount = p.PageCount;
  return answer;
}

TPdfAnswer Answer(const TWorkerRequest& request) {
  try {
    if (request.task == TWorkerTask::Heading) {
      TPdfAnswer answer;
      answer.Heading = ReadPdfHeading(request.path, HeadingOptionsOf(request.options));
      return answer;
    }
    return Properties(request.path);
  } catch (const std::exception& error) {
    TPdfAnswer answer;
    answer.outcome = TWorkerOutcome::Failed;
    answer.failure = error.what();
    return answer;
  }
}

}  // namespace

int main() { return ServeRequests(Answer); }
