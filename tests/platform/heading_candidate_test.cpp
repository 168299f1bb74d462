#include "platform/heading_candidate.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorvane {
namespace {

struct Case {
  std::string_view heading;
  bool counts;
};

void ExpectCounts(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(CountsAsHeading(c.heading), c.counts) << c.heading;
}

TEST(CountsAsHeading, PassesOverSectionHeadingsAndFormLabels) {
  ExpectCounts({
      {"Contents", false},
      {"TABLE OF CONTENTS", false},
      {"table of contents:", false},
      {"Foreword", false},
      {"1 Introduction", false},
      {"1. Introduction", false},
      {"1.2 Summary", false},
      {"1.2.3. Overview", false},
      {"3) Agenda", false},
      {"I. Preface", false},
      {"IV) Index", false},
      {"Chapter 1 Introduction", false},
      {"Chapter 12: Summary", false},
      {"CHAPTER IV - Overview", false},
      {"Kapitel 2 \u2013 Einleitung", false},
      {"Prepared by:", false},
      {"Prepared for", false},
      {"Confidential.", false},
      {"Inhaltsverzeichnis", false},
      {"\u00DCBERSICHT", false},  // ÜBERSICHT
      {"Table des mati\u00E8res", false},
      {"TABLE DES MATIERES", false},  // French capitals often go without their accents
      {"R\u00C9SUM\u00C9", false},
      {"\u00CDndice", false},
      {"Introducci\u00F3n", false},
      {"Sommario", false},
      {"Introdu\u00E7\u00E3o", false},
      {"Inhoudsopgave", false},
      {"Cap\u00EDtulo 3. Resumen", false},
  });
}

TEST(CountsAsHeading, KeepsTitlesThatOnlyHoldALabel) {
  ExpectCounts({
      {"Introduction to Algorithms", true},
      {"Executive Summary of the 2004 Budget", true},
      {"A Draft Constitution", true},
      {"Contents and Discontents", true},
      {"Chapter 1", true},  // a chapter's own file
      {"Chapter 1 The Boy Who Lived", true},
      {"1984", false},  // no letters: see the garbled test
      {"2001 A Space Odyssey", true},
      {"Mi. Index of Rivers", true},  // no Roman number: "mi" is none
      {"Part Ivanhoe Summary", true},
      {"Zusammenfassung der Ergebnisse", true},
  });
}

TEST(CountsAsHeading, PassesOverGarbledText) {
  ExpectCounts({
      {"465\"798;:<4>=?4A@CBEDGF", false},  // a font without a Unicode map
      {"nl ,l", false},                     // letters, but no word of three
      {"%&'()*+,-./", false},
      {"Q3 2024", false},
      {"12.3.2004", false},
      {"", false},
      {"AB CD EF", false},
      {"Report 2004-2005", true},          // digits do not count: 6 letters of 7
      {"Report 2004 -- 2005 ///", false},  // 6 of 11
      {"Annual Report 2004-2005", true},
      {"Bericht \u00FCber 2004", true},
      {"\u6771\u4EAC\u90FD\u306E\u8A08\u753B", true},  // CJK: each ideograph a letter
      {"\uB370\uBAA8 \uC591\uC2DD", true},             // Hangul: two syllables make a word
      {"\u4E2D 1 \u6587", false},
      {"\u0939\u093F\u0928\u094D\u0926\u0940 \u092A\u093E\u0920", true},  // Devanagari with its vowel signs
  });
}

TEST(CountsAsHeading, SixtyPercentOfLettersIsTheLine) {
  EXPECT_TRUE(CountsAsHeading("abc-+"));          // 3 of 5: 60%
  EXPECT_FALSE(CountsAsHeading("abc-+/"));        // 3 of 6: 50%
  EXPECT_TRUE(CountsAsHeading("abc - + 1 2 3"));  // spaces and digits do not count
  EXPECT_FALSE(LooksGarbled("abc"));
  EXPECT_TRUE(LooksGarbled("ab"));
}

}  // namespace
}  // namespace quorvane
