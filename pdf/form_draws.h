#pragma once
// How many form XObjects a page's content draws (ISO 32000-1 8.10), a nested form counted each time
// it is drawn. A file of a few kilobytes can nest forms that each draw the next one twice: 2^n draws
// in all, and poppler makes every one of them.
#include <cstdint>

#include <qpdf/QPDFObjectHandle.hh>

namespace quorvane {

// The most form draws a page may make for its text to be read: far more than pages draw (a form
// stands for a figure, an imported page, a repeated mark), and a few hundred milliseconds of
// poppler's time.
constexpr std::uint64_t kMaxFormDraws = 10'000;

bool IsFormXObject(QPDFObjectHandle xobject);

// Whether `page` (a page object of qpdf) draws forms a bounded number of times: when no form it
// names draws another form, its content's length bounds them; else they are counted, a form drawn
// within itself once (as poppler draws it once), and may be at most kMaxFormDraws; a count that
// would look up too many names of XObjects is taken as too high. May raise qpdf's exceptions.
bool FormDrawsWithinBound(QPDFObjectHandle page);

}  // namespace quorvane
