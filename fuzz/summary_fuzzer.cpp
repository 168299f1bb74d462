// Fuzzes the summary reader in memory. An input that starts with the compound-file signature is
// opened as a whole file and its root searched for the summary stream; any other input is parsed
// as a summary stream itself. Only the storage error may escape; every text stored must be UTF-8
// without a zero byte, within the bound of a property text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "platform/code_page.h"
#include "platform/text_bound.h"
#include "storage/structured_storage.h"
#include "summary/summary_reader.h"
#include "summary/summary_stream_parser.h"
#include "tests/support/memory_storage.h"

namespace {

using namespace quorvane;

void CheckText(const std::string& text) {
  TCodePageDecoder utf8(kCodePageUtf8);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (text.size() > kMaxPropertyTextBytes || utf8.ToUtf8(bytes) != text) std::abort();
}

void CheckRecord(const TSummaryInformation& info) {
  for (const std::string* text :
       {&info.Author, &info.Comments, &info.Keywords, &info.LastAuthor, &info.RevNumber, &info.Subject, &info.Template,
        &info.Title, &info.Category, &info.Manager, &info.Company}) {
    CheckText(*text);
  }
  if (info.EditTime < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  TSummaryInformation info;
  try {
    auto source = std::make_shared<MemoryByteSource>(bytes);
    if (IsStorageFile(*source)) {
      ReadSummaryStorage(*OpenRootStorage(source), info);
    } else {
      test::MemoryStream stream(std::move(bytes));
      ParseSummaryStream(stream, info);
    }
  } catch (const EStorageError&) {
  }
  CheckRecord(info);
  return 0;
}
