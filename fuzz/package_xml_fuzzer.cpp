// Fuzzes the XML properties alone: the same bytes as a core part, an app part, a meta.xml part and a
// relationships part. Nothing may escape; counts stay non-negative, texts within their bound.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "packages/odf_properties.h"
#include "packages/ooxml_properties.h"
#include "packages/package_limits.h"

namespace {

using namespace quorvane;

void CheckProperties(const TPackageProperties& p) {
  for (const std::string* text : {&p.Title, &p.Subject, &p.Author, &p.Comments, &p.Template, &p.LastAuthor,
                                  &p.RevNumber, &p.Category, &p.Manager, &p.Company}) {
    if (text->size() > kMaxPropertyTextBytes) std::abort();
  }
  if (p.EditTime < 0 || p.PageCount < 0 || p.WordCount < 0 || p.CharCount < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const char> xml(reinterpret_cast<const char*>(data), size);
  TPackageProperties core;
  ReadCoreProperties(xml, core);
  CheckProperties(core);
  TPackageProperties app;
  ReadAppProperties(xml, app);
  CheckProperties(app);
  TPackageProperties meta;
  ReadOdfMeta(xml, meta);
  CheckProperties(meta);
  ReadPackageRelationships(xml);
  return 0;
}
