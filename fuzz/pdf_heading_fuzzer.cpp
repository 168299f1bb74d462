// Fuzzes the PDF heading in memory: qpdf plans how page 1 is read (a copy without annotations, form
// and, when drawn too often, form XObjects), poppler lays out its words, and the heading rule picks
// the heading. Nothing may escape, and the heading must be one clean line within its bound: UTF-8
// of at most kMaxHeadingCharacters characters, without a line break or a space at either end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pdf/page_heading.h"
#include "pdf/page_words.h"
#include "platform/heading_text.h"

namespace {

using namespace quorvane;

void CheckHeading(const std::string& heading) {
  std::size_t characters = 0;
  for (char c : heading) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  const bool clean = heading.find_first_of("\n\r\t") == std::string::npos &&
                     (heading.empty() || (heading.front() != ' ' && heading.back() != ' '));
  if (characters > kMaxHeadingCharacters || !clean || HeadingText(heading) != heading) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto source = TPdfSource::Memory(reinterpret_cast<const char*>(data), size);
  if (const auto words = ReadPageOneWords(source)) CheckHeading(HeadingText(PageHeading(*words)));
  return 0;
}
