// Fuzzes the reader of Office 2003 XML files (and flat ODF files, which share its front door) in
// memory: their properties and their heading. Only the storage error may escape, the properties
// must keep to their bound, and the heading must pass the heading checks.
// Seeds (fuzz/seeds/office_xml): the hand-written office-xml-*.xml of tests/data and LibreOffice's
// lo-sheet-*.fods.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/heading_checks.h"
#include "fuzz/package_property_checks.h"
#include "packages/package_heading.h"
#include "packages/package_reader.h"
#include "storage/storage_error.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryByteSource source(std::vector<std::uint8_t>(data, data + size));
  try {
    CheckPackageProperties(ReadXmlDocumentFile(source).properties);
  } catch (const EStorageError&) {
  }
  try {
    CheckHeading(ReadXmlDocumentHeading(source));
  } catch (const EStorageError&) {
  }
  return 0;
}
