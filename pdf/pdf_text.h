#pragma once
// The text strings of a PDF (ISO 32000-1 7.9.2.2, ISO 32000-2 7.9.2.2) as UTF-8.
#include <string>
#include <string_view>

namespace quorvane {

// The UTF-8 form of a text string's raw bytes: UTF-16BE after its byte-order mark (language escape
// sequences removed; a lone surrogate or an odd last byte gives U+FFFD), UTF-8 after its mark
// (invalid bytes give U+FFFD), otherwise PDFDocEncoding (ISO 32000-1 Table D.2; its undefined codes
// give U+FFFD). PDF white space (NUL, tab, LF, FF, CR, space) at either end is dropped, and the text
// ends at a NUL inside it. At most kMaxPropertyTextBytes are kept, and no more of `raw` is decoded
// than they need.
std::string PdfTextToUtf8(std::string_view raw);

}  // namespace quorvane
