// Prints the heading of each presentation named, one line "path<TAB>heading" (or "path<TAB>!error"
// when it cannot be read), for the comparison with Apache POI.
#include <cstdio>
#include <string>

#include "legacy/powerpoint_heading.h"
#include "storage/structured_storage.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string heading;
    try {
      heading = quorvane::ReadPowerPointHeading(*quorvane::StgOpenStorage(argv[i]));
    } catch (const quorvane::EStorageError& error) {
      heading = std::string("!") + error.what();
    }
    std::printf("%s\t%s\n", argv[i], heading.c_str());
  }
  return 0;
}
