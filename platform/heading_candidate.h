#pragma once
// Whether a line that a heading rule picked may stand as a document's title: the one check that
// every heading reader (word processing, presentations, spreadsheets, PDF, scanned pages) makes of
// each candidate before it takes it, and passes over to the rule's next candidate when it fails.
#include <string_view>

namespace quorvane {

// Whether `heading` (as HeadingText gives it) is a section heading or form label, such as
// "Contents", "Table of Contents", "Foreword", "1. Introduction", "Chapter 2: Summary", "Prepared
// by", "Inhaltsverzeichnis" or "Table des matières": with its ends trimmed, a leading section number
// ("1", "1.", "1.1", "I.", "IV)", "Chapter 1", "Kapitel 2:", ...) and a trailing colon or full stop
// taken away, one of the labels of English, German, French, Spanish, Italian, Portuguese and Dutch
// in heading_candidate.cpp, compared without regard to case or to accents on Latin letters.
bool IsSectionLabel(std::string_view heading);

// Whether `heading` is garbled text, such as a font without a Unicode map gives: less than 60% of
// its characters other than spaces and the digits 0 to 9 are letters (so "Annual Report
// 2004-2005" is none), or no word of it holds three letters in a row (two of Chinese, kana or
// Hangul, where each character is a syllable).
// HeadingText has dropped the private-use characters such fonts map to.
bool LooksGarbled(std::string_view heading);

// Whether `heading` may be a document's title: not empty, no section label, not garbled.
bool CountsAsHeading(std::string_view heading);

}  // namespace quorvane
