#include "summary/summary_reader.h"

#include <string_view>

#include "platform/paged_byte_source.h"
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
    auto source = std::make_shared<PagedByteSource>(std::make_shared<FileByteSource>(fileName));
    return IsStorageFile(*source) ? source : nullptr;
  } catch (const EStorageError&) {
    return nullptr;  // a file that cannot be read is no compound file, as for StgIsStorageFile
  }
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

bool LoadSummaryInfo(const std::string& fileName, TSummaryInformation& info) {
  // One open serves both the signature test and the reader; pages keep the reader's many small
  // reads from becoming as many system calls.
  const std::shared_ptr<ByteSource> source = OpenCompoundFile(fileName);
  if (!source) return false;
  const std::unique_ptr<TRootStorage> storage = OpenRootStorage(source);
  return ReadSummaryStorage(*storage, info);
}

bool LoadSummaryInfo(const std::string& fileName) { return LoadSummaryInfo(fileName, *SummaryInfo); }

}  // namespace quorvane
