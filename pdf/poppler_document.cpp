#include "pdf/poppler_document.h"

#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <climits>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace quorvane {
namespace {

std::unique_ptr<poppler::document> Load(const TPdfSource& source) {
  if (!source.InMemory()) return std::unique_ptr<poppler::document>(poppler::document::load_from_file(source.fileName));
  if (source.size > static_cast<std::size_t>(INT_MAX)) return nullptr;
  return std::unique_ptr<poppler::document>(
      poppler::document::load_from_raw_data(source.bytes, static_cast<int>(source.size)));
}

// A PDF of one blank page, with its cross-reference table.
std::string BlankPagePdf() {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (const char* object : {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 4\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  return pdf + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

// poppler reports every oddity of a damaged file through this function; by default it prints them.
void IgnorePopplerMessage(const std::string&, void*) {}

// Once per process, before any page is read: poppler is told to keep quiet, and lays out and
// renders one blank page. It makes some process-wide state the first time it draws a page (the
// sRGB colour profile that every graphics state shares), without a lock: two threads reading their
// first PDFs at once would both make it, and one would free what the other still uses.
void PreparePoppler() {
  static std::once_flag once;
  std::call_once(once, [] {
    poppler::set_debug_error_function(IgnorePopplerMessage, nullptr);
    const std::string blank = BlankPagePdf();
    try {
      const std::unique_ptr<poppler::document> document = Load(TPdfSource::Memory(blank.data(), blank.size()));
      const std::unique_ptr<poppler::page> page(document ? document->create_page(0) : nullptr);
      if (!page) return;
      page->text_list(poppler::page::text_list_include_font);
      poppler::page_renderer().render_page(page.get());
    } catch (const std::exception&) {
      // a poppler that cannot read it has nothing to make ahead either
    }
  });
}

}  // namespace

// poppler's text boxes with their fonts, and its rendering, look non-embedded fonts up through
// fontconfig, which keeps its configuration, read once, until the process ends: in the sanitizer
// builds LeakSanitizer is told, for every program that opens PDFs with poppler, that it is no leak,
// and not to list the suppressions it used on standard error, where the programs print only what
// they mean to. Inert in other builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

std::unique_ptr<poppler::document> OpenPopplerDocument(const TPdfSource& source) {
  PreparePoppler();
  return Load(source);
}

}  // namespace quorvane
