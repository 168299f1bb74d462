#pragma once
// How many form XObjects a page's content draws (ISO 32000-1 8.10), a nested form counted each time
// it is drawn, and how much drawing the page takes in all. A file of a few kilobytes can nest forms
// that each draw the next one twice: 2^n draws in all, and poppler makes every one of them; or hold
// content that decodes to a gigabyte, or text in tens of thousands of small pieces over the page,
// which poppler's text layout takes seconds over.
#include <cstdint>

#include <qpdf/QPDFObjectHandle.hh>

namespace quorvane {

// The most form draws a page may make for its text to be read: far more than pages draw (a form
// stands for a figure, an imported page, a repeated mark), and a few hundred milliseconds of
// poppler's time.
constexpr std::uint64_t kMaxFormDraws = 10'000;

// The most bytes the content of page 1 may decode to, its forms' content counted each time they are
// drawn, as much as one stream may decode to: the largest page 1 of the test corpora decodes to
// 8.9 MB, and poppler takes about 1.3 s over 32 MiB of its cheapest operators (1 GB took 5 s).
constexpr std::uint64_t kMaxPageContentBytes = 32ULL << 20;

// The most bytes the strings shown by page 1's text-showing operators (Tj, TJ, ' and ", ISO
// 32000-1 9.4.3) may hold, counted in the same way: each is a character or part of one, and
// poppler's text layout grows faster than their number when they lie scattered over the page (it
// took 0.7 s over 32,768 single characters, 12 s over 79,000 short strings). The most in the test
// corpora are 5,360 bytes; a page of small print holds 10,000 characters.
constexpr std::uint64_t kMaxPageShownBytes = 32'768;

// The deepest nesting of graphics states (q without Q, ISO 32000-1 8.4.2) and of marked content
// (BMC and BDC without EMC, 14.6) page 1 may draw, a form's own nesting counted on top of the
// deepest its caller reaches. poppler keeps a graphics state for each open q (4 million of them
// from a file of 8.5 KB took 3.7 GB) and looks through every open marked-content block at each
// operator (200,000 of them took 26 s). No page 1 of the test corpora comes near either.
constexpr std::uint64_t kMaxGraphicsStateDepth = 1'024;
constexpr std::uint64_t kMaxMarkedContentDepth = 64;

bool IsFormXObject(QPDFObjectHandle xobject);

// Whether `page` (a page object of qpdf) draws forms a bounded number of times: when no form it
// names draws another form, its content's length bounds them; else they are counted, a form drawn
// within itself once (as poppler draws it once), and may be at most kMaxFormDraws; a count that
// would look up too many names of XObjects is taken as too high. May raise qpdf's exceptions.
bool FormDrawsWithinBound(QPDFObjectHandle page);

// Whether drawing `page`, with its forms when `withForms` (which FormDrawsWithinBound has allowed),
// stays within kMaxPageContentBytes, kMaxPageShownBytes, kMaxGraphicsStateDepth and
// kMaxMarkedContentDepth; not when qpdf cannot decode a content
// stream, which poppler may still decode. Stops reading once past them. May raise qpdf's exceptions.
bool DrawingWithinBudget(QPDFObjectHandle page, bool withForms);

}  // namespace quorvane
