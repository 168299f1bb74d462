// Fuzzes the package path in memory: an input that starts with a zip's local-header signature is
// read as an OOXML or OpenDocument package through libzip, any other input as a flat ODF file.
// Only the storage error may escape; every text kept must be UTF-8 no longer than the text bound.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "packages/package_limits.h"
#include "packages/package_reader.h"
#include "platform/code_page.h"
#include "storage/storage_error.h"

namespace {

using namespace quorvane;

void CheckText(const std::string& text) {
  TCodePageDecoder utf8(kCodePageUtf8);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (text.find('\0') != std::string::npos || utf8.ToUtf8(bytes) != text) std::abort();
}

void CheckProperties(const TPackageProperties& p) {
  for (const std::string* text : {&p.Title, &p.Subject, &p.Author, &p.Comments, &p.Template, &p.LastAuthor,
                                  &p.RevNumber, &p.Category, &p.Manager, &p.Company}) {
    CheckText(*text);
    if (text->size() > kMaxPropertyTextBytes) std::abort();
  }
  CheckText(p.Keywords);
  if (p.EditTime < 0 || p.PageCount < 0 || p.WordCount < 0 || p.CharCount < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto source = std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(data, data + size));
  try {
    const TPackageReading reading =
        HasZipSignature(std::span(data, size)) ? ReadZipPackage(source) : ReadFlatOdfFile(*source);
    CheckProperties(reading.properties);
  } catch (const EStorageError&) {
  }
  return 0;
}
