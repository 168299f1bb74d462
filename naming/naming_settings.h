#pragma once
// The user's naming choices, as the window's controls hold them.
#include <cstddef>
#include <string>
#include <vector>

namespace quorvane {

struct TNamingSettings {
  std::string Delimiter = "_";
  std::string Prefix;
  std::string Suffix;
  // The items of the name, in order: each a field label ("Title", "Last Save DateTime", ...) or
  // alternatives joined by "|" ("Title | Heading"), of which the first that gives a value counts.
  std::vector<std::string> Labels;
  bool AutoIncrement = true;
  // With AutoIncrement: a name free on disk and in the list stays unnumbered, a taken one gets the
  // first number free from 2.
  bool NumberWhenTaken = false;
  // Title, Subject and Heading values that are placeholders or producer strings count as none.
  bool PassOverPlaceholders = true;
  // The text built from the fields is cut after its last whole word within this many characters;
  // 0 for no limit.
  std::size_t MaxLength = 0;
  // Dates as "yyyy-mm-dd hh-mm", which sort by date, instead of "dd-mm-yyyy hh-mm".
  bool IsoDates = false;
  // A document to which no chosen field gives a value keeps its name instead of the fallback name.
  bool KeepUnnamed = false;
};

}  // namespace quorvane
