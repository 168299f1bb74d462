// Fuzzes the reading of a whole part of a journal, fed in two pieces split where the first byte
// says: a damaged or hand-edited journal must never crash undo, and how the bytes come in must not
// change what is read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "journal/journal_reader.h"

namespace {

struct TRead {
  bool accepted = false;
  quorvane::TJournalContents contents;
};

TRead Read(std::string_view bytes, std::size_t split) {
  TRead read;
  quorvane::TJournalPartReader reader(read.contents, 1);
  std::string error;
  read.accepted =
      reader.Feed(bytes.substr(0, split), error) && reader.Feed(bytes.substr(split), error) && reader.Finish(error);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const TRead whole = Read(bytes, bytes.size());
  const TRead split = Read(bytes, data[0] % (bytes.size() + 1));
  if (whole.accepted != split.accepted) std::abort();
  if (!whole.accepted) return 0;
  if (whole.contents.moves.Entries() != split.contents.moves.Entries() ||
      whole.contents.damaged.size() != split.contents.damaged.size() || whole.contents.end != split.contents.end ||
      whole.contents.cutOff != split.contents.cutOff)
    std::abort();
  return 0;
}
