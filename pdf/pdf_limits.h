#pragma once
// The bounds the PDF reader keeps to, whatever a file claims about itself.
#include <cstddef>
#include <cstdint>

#include "packages/package_limits.h"

namespace quorvane {

// The most bytes of a decoded XMP packet that are read, as for a package's properties part: a
// longer packet is read up to there (what is complete before the cut counts).
constexpr std::size_t kMaxXmpPacketBytes = kMaxPropertiesPartBytes;

// The most bytes one stream may decode to (a cross-reference or object stream, the XMP packet),
// and all the streams of one file together; past either, qpdf takes the stream as undecodable.
constexpr std::size_t kMaxDecodedStreamBytes = 32 * 1024 * 1024;
constexpr std::size_t kMaxDecodedBytesPerFile = 4 * kMaxDecodedStreamBytes;

// The most objects an object stream's index may list for the reader to parse one of them alone
// (ISO 32000-1 7.5.7 sets no limit; producers write a few hundred): a longer index is left to qpdf.
constexpr int kMaxIndexedObjectStreamEntries = 1 << 16;

// The widest rows a predictor of a Flate stream is asked to undo (ISO 32000-1 Table 8 allows any):
// more colors or columns than any image or cross-reference stream has leave the stream undecoded.
constexpr long long kMaxPredictorColors = 32;
constexpr long long kMaxPredictorColumns = 1 << 20;

// qpdf reads a file through a buffer of this many bytes: its repair scans a damaged file a byte
// at a time, and went to the system once per byte (1.1 million reads for a file of 376 KB).
constexpr std::size_t kQpdfReadAheadBytes = 64 * 1024;

// The most bytes qpdf may read through its input, in all, for one file: kQpdfReadBudgetPerByte
// times its size, within kMinQpdfReadBudget and kMaxQpdfReadBudget. Reading a file whole takes one
// pass and a repair a few; one that reads it over and over again gives up, and the file cannot be
// opened ("its repair takes too long").
constexpr std::uint64_t kQpdfReadBudgetPerByte = 64;
constexpr std::uint64_t kMinQpdfReadBudget = 64ULL << 20;
constexpr std::uint64_t kMaxQpdfReadBudget = 1ULL << 30;

// The most stack qpdf may use below the call that opened the file while it reads it: far more than
// resolving the objects of any real file takes, an eighth of a thread's usual 8 MiB. A chain of
// streams whose /Length each names the next, 10,000 of them in a file of 500 KB, took more than
// 8 MiB and ended the program.
constexpr std::size_t kMaxQpdfStackBytes = 1 << 20;

// The picture of a scanned page (for text recognition): rendered at this resolution, or at a lower
// one where that would make more than kMaxPagePicturePixels (a page larger than about A0); and
// only with the page's images of at most kMaxPageImagePixels each (a 600 dpi scan of A3 has 70
// million), which poppler decodes whole.
constexpr int kPagePictureDotsPerInch = 200;
constexpr long long kMaxPagePicturePixels = 40'000'000;
constexpr long long kMaxPageImagePixels = 100'000'000;

// The most candidates the heading rule runs for on one page before it gives up: a page set in a
// font without a Unicode map holds nothing but garbled lines, each passed over for the next.
constexpr std::size_t kMaxHeadingCandidates = 200;

}  // namespace quorvane
