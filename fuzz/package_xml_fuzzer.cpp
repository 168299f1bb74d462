// Fuzzes the XML properties alone: the same bytes as a core part, an app part, a meta.xml part and a
// relationships part. Nothing may escape; every record read must pass the package property checks.
#include <cstdint>
#include <span>

#include "fuzz/package_property_checks.h"
#include "packages/odf_properties.h"
#include "packages/ooxml_properties.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const char> xml(reinterpret_cast<const char*>(data), size);
  TPackageProperties core;
  ReadCoreProperties(xml, core);
  CheckPackageProperties(core);
  TPackageProperties app;
  ReadAppProperties(xml, app);
  CheckPackageProperties(app);
  TPackageProperties meta;
  ReadOdfMeta(xml, meta);
  CheckPackageProperties(meta);
  ReadPackageRelationships(xml);
  return 0;
}
