// Fuzzes the PDF path in memory: qpdf opens the input with the empty password and the reader
// decodes Info, XMP and the page count. Only the storage error may escape; every text must be
// UTF-8 without a zero byte, within the bound of a property text, and the page count not negative.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pdf/pdf_reader.h"
#include "platform/json_text.h"
#include "platform/text_bound.h"
#include "storage/storage_error.h"

namespace {

using namespace quorvane;

void CheckText(const std::string& text) {
  if (text.size() > kMaxPropertyTextBytes || text.find('\0') != std::string::npos) std::abort();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) std::abort();
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto source = std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(data, data + size));
  try {
    const TPdfReading reading = ReadPdf(source, "fuzz.pdf");
    const TPdfProperties& p = reading.properties;
    for (const std::string* text : {&p.Title, &p.Subject, &p.Author, &p.Keywords, &p.Company}) CheckText(*text);
    if (p.PageCount < 0) std::abort();
  } catch (const EStorageError&) {
  }
  return 0;
}
