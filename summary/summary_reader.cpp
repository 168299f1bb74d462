#include "summary/summary_reader.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "packages/package_limits.h"
#include "packages/package_reader.h"
#include "platform/file_paths.h"
#include "storage/read_deadline.h"
#include "summary/package_summary.h"
#include "summary/summary_limits.h"
#include "summary/summary_stream_parser.h"
#include "worker_pool/pdf_signature.h"
#include "worker_pool/pdf_workers.h"

namespace quorvane {
namespace {

// Element names are compared from their second character: the first is U+0005 in the standard names.
constexpr std::u16string_view kSummaryStreamName = u"SummaryInformation";
constexpr std::u16string_view kDocumentSummaryStreamName = u"DocumentSummaryInformation";
// [MS-OFFCRYPTO] 2.3.4.1 and 2.3.4.4: an encrypted OOXML document is a compound file that holds
// the encryption parameters and the encrypted package, named without a leading control character.
constexpr std::u16string_view kEncryptionInfoName = u"EncryptionInfo";
constexpr std::u16string_view kEncryptedPackageName = u"EncryptedPackage";

bool IsStreamNamed(const std::u16string& name, std::u16string_view expected) {
  return !name.empty() && std::u16string_view(name).substr(1) == expected;
}

// The file when it exists and can be read; nullptr when it is missing, a folder or no regular file.
// The open itself refuses those, so no separate existence test is needed. Any other refusal (no
// permission to read it, a path longer than the system takes) raises the storage error with the
// system's reason: the document is there, and the user must hear why it cannot be read.
std::shared_ptr<ByteSource> OpenDocumentFile(const std::string& fileName) {
  try {
    return std::make_shared<FileByteSource>(fileName);
  } catch (const EStorageError& error) {
    const int code = error.Code();
    if (code == ENOENT || code == ENOTDIR || code == EISDIR || code == ENODEV) return nullptr;
    throw;
  }
}

// Why a file that could not be opened does not qualify. Asked only on that path, so a document
// costs no extra system call.
TDocumentVerdict VerdictForUnopened(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(FileSystemPath(fileName), error);
  if (status.type() == std::filesystem::file_type::not_found) return TDocumentVerdict::NotFound;
  if (status.type() == std::filesystem::file_type::directory) return TDocumentVerdict::Folder;
  return TDocumentVerdict::NotADocument;
}

// Category, Manager and Company come from the document-summary stream as an extra: a stream that
// cannot be opened or read leaves them empty and never stops the document from qualifying.
void ReadDocumentSummary(TRootStorage& storage, const std::u16string& name, TSummaryInformation& info) {
  TSummaryInformation extra;
  try {
    const std::unique_ptr<TStorageStream> stream = storage.OpenStream(name);
    if (!stream) return;
    ParseDocumentSummaryStream(*stream, extra);
  } catch (const EStorageError&) {
    return;
  }
  info.Category = extra.Category;
  info.Manager = extra.Manager;
  info.Company = extra.Company;
}

bool IsEncryptedPackage(TRootStorage& storage) {
  bool info = false;
  bool package = false;
  for (const TStorageElement& element : storage.Elements()) {
    if (element.type != TElementType::Stream) continue;
    info = info || element.name == kEncryptionInfoName;
    package = package || element.name == kEncryptedPackageName;
  }
  return info && package;
}

TDocumentVerdict VerdictOf(TPackageVerdict verdict) {
  switch (verdict) {
    case TPackageVerdict::Qualifies:
      return TDocumentVerdict::Qualifies;
    case TPackageVerdict::NoProperties:
      return TDocumentVerdict::NoSummaryProperties;
    case TPackageVerdict::NotAnOfficePackage:
      return TDocumentVerdict::NotADocument;
    case TPackageVerdict::NeedsPassword:
      return TDocumentVerdict::NeedsPassword;
  }
  return TDocumentVerdict::NotADocument;
}

bool StartsLikeZip(ByteSource& source) {
  std::array<std::uint8_t, kSignatureBytes> first{};
  return HasZipSignature(std::span(first).first(source.ReadAt(0, first)));
}

// A zip or flat ODF file. The record is cleared for an office package and left untouched for
// anything else, as for a file that is not a compound file.
TDocumentReading ReadPackageDocument(std::shared_ptr<ByteSource> source, TSummaryInformation& info) {
  const TPackageReading package =
      StartsLikeZip(*source) ? ReadZipPackage(std::move(source)) : ReadXmlDocumentFile(*source);
  CheckReadDeadline();  // a part that ran past it may have been passed over as unreadable
  if (package.verdict == TPackageVerdict::Qualifies) {
    FillFromPackage(package.properties, info);
  } else if (package.verdict == TPackageVerdict::NoProperties || package.verdict == TPackageVerdict::NeedsPassword) {
    info.Clear();
  }
  return {VerdictOf(package.verdict), DocumentFormatOf(package.format)};
}

// A PDF, read by a worker: qualifies when it opens, and needs a password when only a password of
// the user's would open it. The record is cleared for either.
TDocumentReading ReadPdfDocument(const std::string& fileName, const TReadDeadline& deadline,
                                 TSummaryInformation& info) {
  const TPdfAnswer pdf = PdfWorkers().Ask({TWorkerTask::Properties, 0, fileName, CurrentTimeZone()}, deadline.At());
  if (pdf.outcome == TWorkerOutcome::Failed) throw EStorageError(EStorageError::kCorrupt, pdf.failure);
  info.Clear();
  if (pdf.outcome == TWorkerOutcome::NeedsPassword) return {TDocumentVerdict::NeedsPassword, TDocumentFormat::Pdf};
  info.Title = pdf.Title;
  info.Subject = pdf.Subject;
  info.Author = pdf.Author;
  info.Keywords = pdf.Keywords;
  info.Company = pdf.Company;
  info.Created = pdf.Created;
  info.LastSaved = pdf.LastSaved;
  info.PageCount = pdf.PageCount;
  return {TDocumentVerdict::Qualifies, TDocumentFormat::Pdf};
}

bool StartsLikePdf(ByteSource& source) {
  std::array<std::uint8_t, kPdfSignatureWindow> first{};
  return HasPdfSignature(std::span(first).first(source.ReadAt(0, first)));
}

}  // namespace

bool ReadSummaryStorage(TRootStorage& storage, TSummaryInformation& info) {
  bool result = false;
  info.Clear();
  const std::vector<TStorageElement> elements = storage.Elements();
  // Elements of one name open the same stream, and reading it again overwrites everything it
  // wrote before, so only the last element of each name is read: a directory that repeats one
  // name thousands of times costs one read of its stream.
  std::unordered_map<std::u16string, std::size_t> lastOfName;
  for (std::size_t i = 0; i < elements.size(); ++i) lastOfName[elements[i].name] = i;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    CheckReadDeadline();
    const TStorageElement& element = elements[i];
    if (element.type != TElementType::Storage && element.type != TElementType::Stream) continue;
    if (lastOfName[element.name] != i) continue;
    if (IsStreamNamed(element.name, kDocumentSummaryStreamName)) {
      ReadDocumentSummary(storage, element.name, info);
      continue;
    }
    if (!IsStreamNamed(element.name, kSummaryStreamName)) continue;
    const std::unique_ptr<TStorageStream> stream = storage.OpenStream(element.name);
    if (!stream || stream->Size() == 0) continue;
    ParseSummaryStream(*stream, info);
    result = true;
  }
  return result;
}

TDocumentReading ReadDocumentAndFormat(const std::string& fileName, TSummaryInformation& info) {
  const TReadDeadline deadline(kPropertiesDeadline);
  // One open serves the signature tests and the reader.
  std::shared_ptr<ByteSource> source = OpenDocumentFile(fileName);
  if (!source) return {VerdictForUnopened(fileName), TDocumentFormat::Cfb};
  if (!IsStorageFile(*source)) {
    // A zip's signature stands at its very start; a PDF's marker may follow other bytes.
    if (!StartsLikeZip(*source) && StartsLikePdf(*source)) {
      source.reset();  // the worker opens the file itself
      return ReadPdfDocument(fileName, deadline, info);
    }
    return ReadPackageDocument(std::move(source), info);
  }
  const std::unique_ptr<TRootStorage> storage = OpenRootStorage(source);
  const bool read = ReadSummaryStorage(*storage, info);
  CheckReadDeadline();  // a part that ran past it may have been passed over as unreadable
  if (read) return {TDocumentVerdict::Qualifies, TDocumentFormat::Cfb};
  // Without a summary stream, an encrypted OOXML document keeps every property inside its package.
  if (IsEncryptedPackage(*storage)) return {TDocumentVerdict::NeedsPassword, TDocumentFormat::Ooxml};
  return {TDocumentVerdict::NoSummaryProperties, TDocumentFormat::Cfb};
}

TDocumentVerdict ReadDocumentProperties(const std::string& fileName, TSummaryInformation& info) {
  return ReadDocumentAndFormat(fileName, info).verdict;
}

bool LoadSummaryInfo(const std::string& fileName, TSummaryInformation& info) {
  return ReadDocumentProperties(fileName, info) == TDocumentVerdict::Qualifies;
}

bool LoadSummaryInfo(const std::string& fileName) { return LoadSummaryInfo(fileName, *SummaryInfo); }

}  // namespace quorvane
