#pragma once
// Which characters of a Word document are tracked deletions: text a reader of the final document
// does not see, which Word keeps in place with the character property fRMarkDel.
#include <cstdint>

#include "legacy/word_fib.h"
#include "legacy/word_formatting_pages.h"
#include "storage/structured_storage.h"

namespace quorvane {

class TDeletedText {
 public:
  // Both streams must outlive the object; nothing is read before the first question.
  TDeletedText(TStorageStream& wordDocument, TStorageStream& table, const TWordFib& fib);

  // True when the character stored at byte `fc` of the WordDocument stream is marked deleted; false
  // also when its properties cannot be read. Asked character after character, it reads each run's
  // properties once.
  bool IsDeletedAt(std::uint64_t fc);

 private:
  TFormattingPages pages_;
  // The run asked about last: its bytes [runStart_, runEnd_) and whether they are deleted.
  std::uint64_t runStart_ = 0;
  std::uint64_t runEnd_ = 0;
  bool runDeleted_ = false;
};

}  // namespace quorvane
