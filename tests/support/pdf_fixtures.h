#pragma once
// What each PDF of tests/data holds (see tests/data/README.md), as the reader must give it: the
// texts in UTF-8, the dates in UTC ("" when the file has none), the page count.
namespace quorvane::test {

struct TPdfFixture {
  const char* file;
  const char* title;
  const char* subject;
  const char* author;
  const char* keywords;
  const char* company;
  const char* created;    // "YYYY-MM-DD hh:mm:ss" UTC, or ""
  const char* lastSaved;  // the same
  int pageCount;
};

// LibreOffice's title: Latin letters with marks, an en dash and Japanese.
inline constexpr const char* kLibreOfficeTitle =
    "R\xC3\xA9sum\xC3\xA9 f\xC3\xBCr Zo\xC3\xAB \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
inline constexpr const char* kLibreOfficeKeywords =
    "budget, 2004, \xC3\x9C"
    "berblick";

// Ghostscript's pdfmark values, which qpdf's copies keep: a surrogate pair in UTF-16BE, a subject
// whose language escape is gone, PDFDocEncoding's em dash, quotes, bullet, euro and trade mark
// (0x84, 0x8D, 0x8E, 0x80, 0xA0, 0x92), and its Latin letters ë and ö.
inline constexpr TPdfFixture kGhostscriptValues = {
    "gs-docinfo.pdf",
    "Quarter III \xF0\x9D\x84\x9E Act III",
    "Score notes",
    "Zo\xC3\xAB \xE2\x80\x94 \xE2\x80\x9CQuorvane\xE2\x80\x9D",
    "\xE2\x80\xA2 budget \xE2\x82\xAC 2004\xE2\x84\xA2",
    "Analytical Engines & S\xC3\xB6hne",
    "2004-03-05 13:07:33",  // D:20040305140733+01'00'
    "2010-06-15 14:30:00",  // D:20100615093000-05'00'
    3,
};

// The same values in another file.
constexpr TPdfFixture Renamed(TPdfFixture values, const char* file) {
  values.file = file;
  return values;
}

inline constexpr TPdfFixture kPdfFixtures[] = {
    {"lo-writer.pdf", kLibreOfficeTitle, "Quarterly & yearly", "Ada Lovelace", kLibreOfficeKeywords, "",
     "2026-12-31 22:56:27", "", 1},
    // Info wins over XMP, whose subject LibreOffice escaped twice.
    {"lo-writer-pdfa.pdf", kLibreOfficeTitle, "Quarterly & yearly", "Ada Lovelace", kLibreOfficeKeywords, "",
     "2026-12-31 22:56:28", "", 1},
    // XMP alone: dc:title's x-default, dc:description as written, dc:creator's sequence,
    // pdf:Keywords, xmp:CreateDate.
    {"lo-writer-xmp-only.pdf", kLibreOfficeTitle, "Quarterly &amp; yearly", "Ada Lovelace", kLibreOfficeKeywords, "",
     "2026-12-31 22:56:28", "", 1},
    kGhostscriptValues,
    Renamed(kGhostscriptValues, "qpdf-object-streams.pdf"),
    Renamed(kGhostscriptValues, "qpdf-linearized.pdf"),
    // An owner password only: opened with the empty user password.
    Renamed(kGhostscriptValues, "qpdf-owner-password.pdf"),
};

// The copy that opens only with its user password.
inline constexpr const char* kPdfNeedingAPassword = "qpdf-user-password.pdf";

}  // namespace quorvane::test
