#include "pdf/pdf_heading.h"

#include <exception>

#include "pdf/page_heading.h"
#include "pdf/page_words.h"

namespace quorvane {

std::string ReadPdfHeading(const std::string& fileName) {
  try {
    const std::optional<TPageWords> words = ReadPageOneWords(TPdfSource::File(fileName));
    return words ? PageHeading(*words) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace quorvane
