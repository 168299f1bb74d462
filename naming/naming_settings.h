#pragma once
// The user's naming choices, as the window's controls hold them.
#include <string>
#include <vector>

namespace quorvane {

struct TNamingSettings {
  std::string Delimiter = "_";
  std::string Prefix;
  std::string Suffix;
  // Field labels ("Title", "Last Save DateTime", ...) in the order they make up the name.
  std::vector<std::string> Labels;
  bool AutoIncrement = true;
  // Dates as "yyyy-mm-dd hh-mm", which sort by date, instead of "dd-mm-yyyy hh-mm".
  bool IsoDates = false;
  // A document to which no chosen field gives a value keeps its name instead of the fallback name.
  bool KeepUnnamed = false;
};

}  // namespace quorvane
