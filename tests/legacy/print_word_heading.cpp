// Prints the Word heading of each compound file named, one JSON line each ({"path": ..., "heading":
// ...} or {"path": ..., "error": ...}), for the comparison with Apache POI.
#include <cstdio>
#include <string>

#include "legacy/word_heading.h"
#include "platform/json_text.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string line = "{\"path\": " + quorvane::JsonString(argv[i]);
    try {
      const std::string heading = quorvane::ReadWordHeading(*quorvane::StgOpenStorage(argv[i]));
      line += ", \"heading\": " + quorvane::JsonString(heading);
    } catch (const quorvane::EStorageError& error) {
      line += ", \"error\": " + quorvane::JsonString(error.what());
    }
    std::printf("%s}\n", line.c_str());
  }
  return 0;
}
