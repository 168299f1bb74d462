#include "pdf/pdf_heading.h"

#include <exception>

#include "pdf/page_heading.h"
#include "pdf/page_words.h"
#include "pdf/scan_heading.h"

namespace quorvane {

std::string ReadPdfHeading(const std::string& fileName, const THeadingOptions& options) {
  try {
    const TPdfSource source = TPdfSource::File(fileName);
    const std::optional<TPageWords> words = ReadPageOneWords(source);
    if (!words) return {};  // qpdf or poppler cannot read it, or its drawing takes past the budget
    std::string heading = PageHeading(*words);
    if (heading.empty() && options.readScannedPages) heading = ScannedPageHeading(source);
    return heading;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace quorvane
