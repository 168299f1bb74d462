#include "summary/summary_reader.h"

#include <filesystem>
#include <string_view>

#include "summary/summary_stream_parser.h"

namespace quorvane {
namespace {

// Element names are compared from their second character: the first is U+0005 in the standard name.
constexpr std::u16string_view kSummaryStreamName = u"SummaryInformation";

bool IsSummaryStreamName(const std::u16string& name) {
  return !name.empty() && std::u16string_view(name).substr(1) == kSummaryStreamName;
}

// The file when it exists, can be read and is a compound file; nullptr otherwise. The open itself
// refuses what is missing and what is a folder, so no separate existence test is needed.
std::shared_ptr<ByteSource> OpenCompoundFile(const std::string& fileName) {
  try {
    auto source = std::make_shared<FileByteSource>(fileName);
    return IsStorageFile(*source) ? source : nullptr;
  } catch (const EStorageError&) {
    return nullptr;  // a file that cannot be read is no compound file, as for StgIsStorageFile
  }
}

// Why a file that could not be opened as a compound file does not qualify. Asked only on that path,
// so a document costs no extra system call.
TDocumentVerdict VerdictForUnopened(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fileName, error);
  if (status.type() == std::filesystem::file_type::not_found) return TDocumentVerdict::NotFound;
  if (status.type() == std::filesystem::file_type::directory) return TDocumentVerdict::Folder;
  return TDocumentVerdict::NotADocument;
}

}  // namespace

bool ReadSummaryStorage(TRootStorage& storage, TSummaryInformation& info) {
  bool result = false;
  info.Clear();
  for (const TStorageElement& element : storage.Elements()) {
    if (element.type != TElementType::Storage && element.type != TElementType::Stream) continue;
    if (!IsSummaryStreamName(element.name)) continue;
    const std::unique_ptr<TStorageStream> stream = storage.OpenStream(element.name);
    if (!stream || stream->Size() == 0) continue;
    ParseSummaryStream(*stream, info);
    result = true;
  }
  return result;
}

TDocumentVerdict ReadDocumentProperties(const std::string& fileName, TSummaryInformation& info) {
  // One open serves both the signature test and the reader.
  const std::shared_ptr<ByteSource> source = OpenCompoundFile(fileName);
  if (!source) return VerdictForUnopened(fileName);
  const std::unique_ptr<TRootStorage> storage = OpenRootStorage(source);
  return ReadSummaryStorage(*storage, info) ? TDocumentVerdict::Qualifies : TDocumentVerdict::NoSummaryProperties;
}

bool LoadSummaryInfo(const std::string& fileName, TSummaryInformation& info) {
  return ReadDocumentProperties(fileName, info) == TDocumentVerdict::Qualifies;
}

bool LoadSummaryInfo(const std::string& fileName) { return LoadSummaryInfo(fileName, *SummaryInfo); }

}  // namespace quorvane
