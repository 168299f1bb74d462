#pragma once
// The formatting of a Word document's text, stored by position in the WordDocument stream: a bin
// table (PlcBteChpx or PlcBtePapx, [MS-DOC] 2.8.4, 2.8.5) leads from a byte's position to a 512-byte
// page (ChpxFkp, PapxFkp, [MS-DOC] 2.9.33, 2.9.184) whose runs of bytes each have their properties.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "legacy/word_fib.h"
#include "storage/structured_storage.h"

namespace quorvane {

// The run of a page that holds a byte.
struct TFormattingRun {
  std::span<const std::uint8_t> page;  // the page's 511 bytes before its run count
  std::size_t runs = 0;                // crun
  std::size_t run = 0;                 // the run's index
  std::uint32_t fcStart = 0;           // the run's bytes [fcStart, fcEnd)
  std::uint32_t fcEnd = 0;
};

class TFormattingPages {
 public:
  // `bins` is in the table stream; pages of this kind hold 1 to `maxRuns` runs. Both streams must
  // outlive the object; nothing is read before the first question.
  TFormattingPages(TStorageStream& wordDocument, TStorageStream& table, TFcLcb bins, std::uint8_t maxRuns)
      : wordDocument_(wordDocument), table_(table), bins_(bins), maxRuns_(maxRuns) {}

  // The run that holds the byte at `fc` of the WordDocument stream, valid until the next question;
  // nothing when the bin table, the page or its runs cannot be read there.
  std::optional<TFormattingRun> RunAt(std::uint64_t fc);

 private:
  void LoadBins();
  bool LoadPage(std::uint32_t pageNumber);

  TStorageStream& wordDocument_;
  TStorageStream& table_;
  TFcLcb bins_;
  std::uint8_t maxRuns_;
  bool binsLoaded_ = false;
  std::vector<std::uint32_t> binFcs_;    // aFC, one more than the pages
  std::vector<std::uint32_t> binPages_;  // the page numbers
  std::optional<std::uint32_t> pageNumber_;
  std::vector<std::uint8_t> page_;  // the last page read, which the next runs mostly share
  std::vector<std::uint32_t> pageFcs_;
};

}  // namespace quorvane
