#include "legacy/compound_file_heading.h"

#include "legacy/excel_heading.h"
#include "legacy/powerpoint_heading.h"
#include "legacy/word_heading.h"

namespace quorvane {

std::string ReadCompoundFileHeading(TRootStorage& storage) {
  try {
    std::string heading = ReadWordHeading(storage);
    if (heading.empty()) heading = ReadPowerPointHeading(storage);
    return heading.empty() ? ReadExcelHeading(storage) : heading;
  } catch (const EStorageError&) {
    return {};  // a heading is an extra: a stream that cannot be followed leaves it empty
  }
}

}  // namespace quorvane
