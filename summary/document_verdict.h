#pragma once
// Whether a path names a document whose properties can name it, and if not, why not.
#include <string_view>

namespace quorvane {

enum class TDocumentVerdict { Qualifies, NotFound, Folder, NotADocument, NoSummaryProperties, NeedsPassword };

// The words users see for a verdict: "not found", "folder", "not a document", "no summary properties",
// "needs a password" ("qualifies" for a document that does).
std::string_view VerdictReason(TDocumentVerdict verdict);

}  // namespace quorvane
