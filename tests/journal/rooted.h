#pragma once
// The journal tests spell their folders as POSIX paths ("/d"). On Windows the same texts are rooted
// on a drive ("C:/d"), the absolute form there: after each quote that opens one ("/ or "\/) and at
// the start of a folder.
#include <string>

#include "journal/journal_line.h"

namespace quorvane::test {

inline std::string Rooted(std::string text) {
#ifdef _WIN32
  if (text.starts_with('/')) text.insert(0, "C:");
  for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
    if (text.compare(at + 1, 1, "/") == 0 || text.compare(at + 1, 2, "\\/") == 0) text.insert(at + 1, "C:");
  }
#endif
  return text;
}

inline TJournalEntry Rooted(TJournalEntry entry) {
  entry.folder = Rooted(entry.folder);
  return entry;
}

template <typename T>
std::vector<T> Rooted(std::vector<T> items) {
  for (T& item : items) item = Rooted(std::move(item));
  return items;
}

}  // namespace quorvane::test
