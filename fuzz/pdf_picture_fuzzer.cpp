// Fuzzes the picture of a scanned page in memory: qpdf plans page 1 with its images (those past
// their bound left out), poppler renders it. Nothing may escape, and the picture must be within its
// bound of pixels and hold exactly as many as its size says.
#include <cstdint>
#include <cstdlib>

#include "pdf/page_picture.h"
#include "pdf/pdf_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvane;
  const auto picture = RenderPageOne(TPdfSource::Memory(reinterpret_cast<const char*>(data), size));
  if (!picture) return 0;
  const long long pixels = static_cast<long long>(picture->width) * picture->height;
  if (picture->width <= 0 || picture->height <= 0 || pixels > kMaxPagePicturePixels ||
      picture->pixels.size() != static_cast<std::size_t>(pixels) || picture->dotsPerInch > kPagePictureDotsPerInch)
    std::abort();
  return 0;
}
