#pragma once
// The PDFs of the PDF benchmark, written by qpdf's library: a few pages to a few hundred, each with
// a text of its own and document information, and for every third one object streams and XMP
// metadata. C++17, as every file that includes qpdf's headers.
#include <string>

namespace quorvane::bench {

// The bytes of generated PDF `number`.
std::string GeneratedPdf(int number);

}  // namespace quorvane::bench
