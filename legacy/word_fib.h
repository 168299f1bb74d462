#pragma once
// The File Information Block at the start of a Word document's WordDocument stream ([MS-DOC] 2.5.1):
// the parts of it that lead to the main text and to the paragraphs' styles.
#include <cstdint>
#include <optional>

#include "storage/structured_storage.h"

namespace quorvane {

// A structure stored in the table stream: `lcb` bytes at offset `fc` ([MS-DOC] 2.5.5 FibRgFcLcb97).
struct TFcLcb {
  std::uint32_t fc = 0;
  std::uint32_t lcb = 0;
};

struct TWordFib {
  bool encrypted = false;      // FibBase.fEncrypted, also set for XOR obfuscation
  bool tableIs1Table = false;  // FibBase.fWhichTblStm: "1Table", else "0Table"
  std::uint32_t ccpText = 0;   // characters of the main document, from CP 0 (FibRgLw97.ccpText)
  TFcLcb stylesheet;           // STSH
  TFcLcb characterBins;        // PlcBteChpx
  TFcLcb paragraphBins;        // PlcBtePapx
  TFcLcb clx;                  // the piece table and its property modifiers
};

// The first nFib of Word 97; older versions store their text differently.
inline constexpr std::uint16_t kWord97Fib = 193;

// The FIB of a Word 97 (or later) document; nothing when the stream holds another kind (identifier
// other than 0xA5EC, nFib below 193) or a FIB too short to reach the piece table's place.
std::optional<TWordFib> ReadWordFib(TStorageStream& wordDocument);

}  // namespace quorvane
