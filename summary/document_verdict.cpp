/*
 * Gives each verdict its wording as a view of a string literal, which needs no freeing and never
 * expires.
 */
#include "summary/document_verdict.h"

namespace quorvane {

std::string_view VerdictReason(TDocumentVerdict verdict) {
  switch (verdict) {
    case TDocumentVerdict::Qualifies:
      return "qualifies";
    case TDocumentVerdict::NotFound:
      return "not found";
    case TDocumentVerdict::Folder:
      return "folder";
    case TDocumentVerdict::NotADocument:
      return "not a document";
    case TDocumentVerdict::NoSummaryProperties:
      return "no summary properties";
    case TDocumentVerdict::NeedsPassword:
      return "needs a password";
  }
  // A value outside the enumerators gets the same words as NotADocument.
  return "not a document";
}

}  // namespace quorvane
