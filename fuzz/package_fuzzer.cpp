// Fuzzes the package path in memory: an input that starts with a zip's local-header signature is
// read as an OOXML or OpenDocument package through libzip, any other input as a flat ODF file.
// Only the storage error may escape; every record read must pass the package property checks.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/package_property_checks.h"
#include "packages/package_reader.h"
#include "storage/storage_error.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto source = std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(data, data + size));
  try {
    const TPackageReading reading =
        HasZipSignature(std::span(data, size)) ? ReadZipPackage(source) : ReadXmlDocumentFile(*source);
    CheckPackageProperties(reading.properties);
  } catch (const EStorageError&) {
  }
  return 0;
}
