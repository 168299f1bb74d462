#include "summary/summary_reader.h"

#include <string_view>

#include "platform/file_paths.h"
#include "summary/summary_stream_parser.h"

namespace quorvane {
namespace {

// Element names are compared from their second character: the first is U+0005 in the standard name.
constexpr std::u16string_view kSummaryStreamName = u"SummaryInformation";

bool IsSummaryStreamName(const std::u16string& name) {
  return !name.empty() && std::u16string_view(name).substr(1) == kSummaryStreamName;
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
  if (!FileExists(fileName) || !StgIsStorageFile(fileName)) return false;
  const std::unique_ptr<TRootStorage> storage = StgOpenStorage(fileName);
  return ReadSummaryStorage(*storage, info);
}

bool LoadSummaryInfo(const std::string& fileName) { return LoadSummaryInfo(fileName, *SummaryInfo); }

}  // namespace quorvane
