/*
 * Turns page 1 of a PDF into a gray picture, one byte per pixel with rows packed top to bottom.
 * PlanPageOne first has qpdf copy the page into a small PDF in memory, and poppler then draws that
 * copy, not the source. The resolution is settled from the crop box before drawing, so an
 * oversized page costs sharpness, not memory. Failures on the way, exceptions included, end as
 * nullopt.
 */
#include "pdf/page_picture.h"

#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

#include "pdf/page_one_plan.h"
#include "pdf/pdf_limits.h"
#include "pdf/poppler_document.h"

namespace quorvane {
namespace {

constexpr double kPointsPerInch = 72;

std::optional<TGrayImage> Render(const TPdfSource& source) {
  const std::unique_ptr<poppler::document> document = OpenPopplerDocument(source);
  if (!document || document->is_locked() || document->pages() < 1) return std::nullopt;
  const std::unique_ptr<poppler::page> page(document->create_page(0));
  if (!page) return std::nullopt;
  const poppler::rectf crop = page->page_rect(poppler::crop_box);
  // A crop box of 612 by 792 points gives 8.5 * 11 = 93.5 square inches.
  const double squareInches = crop.width() * crop.height() / (kPointsPerInch * kPointsPerInch);
  // Written as a negation so that a NaN area is refused along with zero and negative ones.
  if (!(squareInches > 0)) return std::nullopt;
  double dotsPerInch = kPagePictureDotsPerInch;
  if (squareInches * dotsPerInch * dotsPerInch > static_cast<double>(kMaxPagePicturePixels))
    dotsPerInch = std::floor(std::sqrt(static_cast<double>(kMaxPagePicturePixels) / squareInches));
  // Rounding down gives 0 when the area in square inches exceeds the pixel limit.
  if (dotsPerInch < 1) return std::nullopt;

  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  const poppler::image picture = renderer.render_page(page.get(), dotsPerInch, dotsPerInch);
  // The copy below takes one byte per pixel, which holds for gray8 only.
  if (!picture.is_valid() || picture.format() != poppler::image::format_gray8 || picture.width() <= 0 ||
      picture.height() <= 0)
    return std::nullopt;
  TGrayImage image;
  image.width = picture.width();
  image.height = picture.height();
  image.dotsPerInch = static_cast<int>(dotsPerInch);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  // Copied row by row, since poppler's rows may be padded beyond the width.
  for (int row = 0; row < image.height; ++row) {
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width),
                picture.const_data() + static_cast<std::ptrdiff_t>(row) * picture.bytes_per_row(),
                static_cast<std::size_t>(image.width));
  }
  return image;
}

}  // namespace

std::optional<TGrayImage> RenderPageOne(const TPdfSource& source) {
  try {
    const TPageOnePlan plan = PlanPageOne(source, TPageOneUse::Picture);
    // For a picture the plan is either Copy or NotAtAll, never AsItIs.
    if (plan.read != TPageOneRead::Copy) return std::nullopt;
    return Render(TPdfSource::Memory(plan.copy.data(), plan.copy.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace quorvane
