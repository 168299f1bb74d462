#include "summary/document_heading.h"

#include <array>
#include <exception>

#include "legacy/compound_file_heading.h"
#include "packages/package_heading.h"
#include "packages/package_reader.h"
#include "pdf/pdf_heading.h"
#include "pdf/pdf_signature.h"
#include "storage/structured_storage.h"

namespace quorvane {

std::string ReadDocumentHeading(const std::string& fileName) {
  try {
    auto source = std::make_shared<FileByteSource>(fileName);
    if (IsStorageFile(*source)) {
      const std::unique_ptr<TRootStorage> storage = OpenRootStorage(source);
      return ReadCompoundFileHeading(*storage);
    }
    std::array<std::uint8_t, kPdfSignatureWindow> first{};
    const std::span<const std::uint8_t> start = std::span(first).first(source->ReadAt(0, first));
    if (HasZipSignature(start)) return ReadZipPackageHeading(std::move(source));
    if (HasPdfSignature(start)) {
      source.reset();  // the PDF reader opens the file itself
      return ReadPdfHeading(fileName);
    }
    return ReadXmlDocumentHeading(*source);
  } catch (const std::exception&) {
    return "";  // a document that cannot be read has no heading
  }
}

}  // namespace quorvane
