/*
 * Picks a reader by a file's first bytes, testing for a compound file, then a zip, then a PDF, and
 * leaving the rest to the XML reader. One deadline, set before the file is opened, covers the
 * whole read. Failures become an empty heading, except the two storage errors that mean the read
 * was ended.
 */
#include "summary/document_heading.h"

#include <array>
#include <exception>

#include "legacy/compound_file_heading.h"
#include "packages/package_heading.h"
#include "packages/package_reader.h"
#include "storage/read_deadline.h"
#include "storage/structured_storage.h"
#include "summary/summary_limits.h"
#include "worker_pool/pdf_signature.h"
#include "worker_pool/pdf_workers.h"

namespace quorvane {
namespace {

bool EndsTheRead(const EStorageError& error) {
  return error.Code() == EStorageError::kTimedOut || error.Code() == EStorageError::kReaderStopped;
}

}  // namespace

std::string ReadDocumentHeading(const std::string& fileName, const THeadingOptions& options) {
  const TReadDeadline deadline(options.readScannedPages ? kScannedHeadingDeadline : kHeadingDeadline);
  try {
    auto source = std::make_shared<FileByteSource>(fileName);
    std::string heading;
    // `start` views only the bytes actually read into this buffer, so a file shorter than the
    // window is tested without its zero padding.
    std::array<std::uint8_t, kPdfSignatureWindow> first{};
    if (IsStorageFile(*source)) {
      const std::unique_ptr<TRootStorage> storage = OpenRootStorage(source);
      heading = ReadCompoundFileHeading(*storage);
    } else if (const std::span<const std::uint8_t> start = std::span(first).first(source->ReadAt(0, first));
               HasZipSignature(start)) {
      heading = ReadZipPackageHeading(std::move(source));
    } else if (HasPdfSignature(start)) {
      // This branch returns before the deadline check below, so the worker is handed the deadline
      // itself.
      source.reset();  // the worker opens the file itself
      return PdfWorkers()
          .Ask({TWorkerTask::Heading, HeadingOptionBits(options), fileName, CurrentTimeZone()}, deadline.At())
          .Heading;
    } else {
      heading = ReadXmlDocumentHeading(*source);
    }
    CheckReadDeadline();  // the readers pass over a part that ran past it as unreadable
    return heading;
  } catch (const EStorageError& error) {
    // Rethrown so that a caller can tell an ended read from a document without a heading.
    if (EndsTheRead(error)) throw;
    return "";
  } catch (const std::exception&) {
    return "";  // a document that cannot be read has no heading
  }
}

}  // namespace quorvane
