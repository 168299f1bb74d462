// Fuzzes the reading of one journal line: a damaged or hand-edited journal must never crash undo,
// and every line that reads as an entry must be written back as a line that reads as the same entry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "journal/journal_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  quorvane::TJournalEntry entry;
  std::string damage;
  if (!quorvane::ParseJournalLine(line, entry, damage)) return 0;
  std::string written = quorvane::JournalLine(entry);
  written.pop_back();  // the '\n'
  quorvane::TJournalEntry again;
  if (!quorvane::ParseJournalLine(written, again, damage) || again != entry) std::abort();
  return 0;
}
