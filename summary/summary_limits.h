#pragma once
// The time a document's read may take, wall time from its start: past it the document cannot be
// read, with the reason "took too long to read". Far above what the readers take over the test
// corpora (the slowest real PDF within their other bounds took about 1.3 s for its properties and
// 2.6 s for its heading), so only a file that would keep a command waiting reaches it.
#include <chrono>

namespace quorvane {

constexpr std::chrono::milliseconds kPropertiesDeadline{2'000};
constexpr std::chrono::milliseconds kHeadingDeadline{5'000};
// A heading read that may recognise a scanned page's text: the page's picture, and Tesseract's own
// deadline of 10 s (0.7 s for a page of text here), with time to spare.
constexpr std::chrono::milliseconds kScannedHeadingDeadline{20'000};

}  // namespace quorvane
