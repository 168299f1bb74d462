// Fuzzes the Excel heading reader in memory. An input that starts with the compound-file signature
// is opened as a whole file; any other input is the Workbook stream itself, so that mutations reach
// the BIFF records (globals, shared strings, the sheet's cells) directly. Only the storage error may
// escape, and the heading must pass the heading checks.
// Seeds (fuzz/seeds/excel_heading): LibreOffice's lo-sheet-*.xls of tests/data whole, and their
// Workbook streams alone (`*.workbook`, taken out with olefile).
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/heading_checks.h"
#include "legacy/excel_heading.h"
#include "storage/structured_storage.h"
#include "tests/support/memory_storage.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  try {
    auto source = std::make_shared<MemoryByteSource>(bytes);
    if (IsStorageFile(*source)) {
      CheckHeading(ReadExcelHeading(*OpenRootStorage(source)));
    } else {
      test::MemoryStream stream(std::move(bytes));
      CheckHeading(ReadExcelStreamHeading(stream));
    }
  } catch (const EStorageError&) {
  }
  return 0;
}
