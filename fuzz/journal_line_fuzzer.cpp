// Fuzzes the reading of one journal line, as a first line and as a line of either version: a
// damaged or hand-edited journal must never crash undo, and every line that reads as an entry must
// be written back as a line that reads as the same entry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "journal/journal_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (const auto header = quorvane::ParseJournalHeader(line); header && (header->version < 0 || header->part == 0))
    std::abort();
  if (const auto end = quorvane::ParseJournalEnd(line);
      end && quorvane::ParseJournalEnd(
                 quorvane::JournalEndLine(*end).substr(0, quorvane::JournalEndLine(*end).size() - 1)) != end)
    std::abort();
  for (const int version : {quorvane::kFirstJournalVersion, quorvane::kJournalVersion}) {
    quorvane::TJournalEntry entry;
    std::string damage;
    if (!quorvane::ParseJournalLine(line, version, entry, damage)) continue;
    // Every entry is written in the current form, whichever version it was read from.
    std::string written = quorvane::JournalLine(entry);
    written.pop_back();  // the '\n'
    quorvane::TJournalEntry again;
    if (!quorvane::ParseJournalLine(written, quorvane::kJournalVersion, again, damage) || again != entry) std::abort();
  }
  return 0;
}
