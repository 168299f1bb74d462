#include "platform/heading_candidate.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/letters.h"
#include "platform/utf8_encode.h"

namespace quorvane {
namespace {

// The share of letters among a heading's characters other than spaces and digits, in percent,
// below which it is garbled; and the letters in a row its longest word must hold.
constexpr std::size_t kMinLetterPercent = 60;
constexpr std::size_t kMinWordLetters = 3;
// In the scripts whose every character is a syllable or a word (Chinese, Japanese kana, Korean
// Hangul), two in a row are a word ("데모 양식").
constexpr std::size_t kMinWordSyllables = 2;

// The section headings and form labels a reader never takes for a document's title, one table for
// every format. Compared as Fold writes them, so case and accents do not matter here.
constexpr std::string_view kSectionLabels[] = {
    // English
    "Contents", "Table of Contents", "Foreword", "Preface", "Introduction", "Abstract", "Summary", "Executive Summary",
    "Agenda", "Overview", "Outline", "Prepared by", "Prepared for", "Confidential", "Draft", "Index",
    // German
    "Inhalt", "Inhaltsverzeichnis", "Vorwort", "Einleitung", "Einführung", "Zusammenfassung", "Kurzfassung",
    "Übersicht", "Überblick", "Tagesordnung", "Gliederung", "Erstellt von", "Erstellt für", "Vertraulich", "Entwurf",
    "Stichwortverzeichnis",
    // French
    "Sommaire", "Table des matières", "Avant-propos", "Préface", "Résumé", "Synthèse", "Ordre du jour", "Aperçu",
    "Préparé par", "Préparé pour", "Confidentiel", "Brouillon",
    // Spanish
    "Índice", "Contenido", "Contenidos", "Tabla de contenido", "Prólogo", "Prefacio", "Introducción", "Resumen",
    "Resumen ejecutivo", "Orden del día", "Descripción general", "Esquema", "Preparado por", "Preparado para",
    "Confidencial", "Borrador",
    // Italian
    "Indice", "Sommario", "Prefazione", "Premessa", "Introduzione", "Riassunto", "Sintesi", "Ordine del giorno",
    "Panoramica", "Preparato da", "Preparato per", "Riservato", "Bozza",
    // Portuguese
    "Sumário", "Conteúdo", "Prefácio", "Introdução", "Resumo", "Resumo executivo", "Ordem do dia", "Visão geral",
    "Rascunho",
    // Dutch
    "Inhoud", "Inhoudsopgave", "Voorwoord", "Inleiding", "Samenvatting", "Overzicht", "Opgesteld door",
    "Opgesteld voor", "Vertrouwelijk"};

// The words that may stand before a chapter's or section's number ("Chapter 1", "Kapitel 2").
constexpr std::string_view kNumberedPartWords[] = {"chapter",  "section",  "part",   "kapitel",   "abschnitt",
                                                   "teil",     "chapitre", "partie", "capitulo",  "seccion",
                                                   "capitolo", "sezione",  "parte",  "hoofdstuk", "deel"};

// U+00C0..U+00FF: what each Latin-1 letter folds to ("" for the two signs among them, × and ÷).
constexpr std::u32string_view kFoldedLatin1[] = {
    U"a", U"a", U"a", U"a", U"a", U"a", U"ae", U"c", U"e", U"e", U"e", U"e", U"i", U"i", U"i",  U"i",
    U"d", U"n", U"o", U"o", U"o", U"o", U"o",  U"",  U"o", U"u", U"u", U"u", U"u", U"y", U"th", U"ss",
    U"a", U"a", U"a", U"a", U"a", U"a", U"ae", U"c", U"e", U"e", U"e", U"e", U"i", U"i", U"i",  U"i",
    U"d", U"n", U"o", U"o", U"o", U"o", U"o",  U"",  U"o", U"u", U"u", U"u", U"u", U"y", U"th", U"y"};

// `text` in lower case and without the accents of the Latin letters of the languages above; other
// characters as they are.
std::u32string Fold(std::u32string_view text) {
  std::u32string folded;
  for (const char32_t code : text) {
    if (code >= 'A' && code <= 'Z') {
      folded += code + ('a' - 'A');
    } else if (code >= 0xC0 && code <= 0xFF && !kFoldedLatin1[code - 0xC0].empty()) {
      folded += kFoldedLatin1[code - 0xC0];
    } else if (code == 0x152 || code == 0x153) {  // Œ, œ
      folded += U"oe";
    } else {
      folded += code;
    }
  }
  return folded;
}

const std::set<std::u32string>& FoldedLabels() {
  static const std::set<std::u32string> labels = [] {
    std::set<std::u32string> folded;
    for (const std::string_view label : kSectionLabels) folded.insert(Fold(Utf8CodePoints(label)));
    return folded;
  }();
  return labels;
}

// What may follow a chapter's number: "Chapter 1: Scope", "Kapitel 2 - Inhalt", "Part IV. Index".
bool IsNumberMark(char32_t code) {
  return std::u32string_view(U".:)-\u2013\u2014").find(code) != std::u32string_view::npos;
}

bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }

bool IsSyllable(char32_t code) {
  return (code >= 0x3040 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x4DBF) ||
         (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7A3);
}
bool IsRomanDigit(char32_t code) { return std::u32string_view(U"ivxlcdm").find(code) != std::u32string_view::npos; }

// The length of the run at the start of `text` that `fits`.
template <typename TFits>
std::size_t RunLength(std::u32string_view text, TFits fits) {
  std::size_t length = 0;
  while (length < text.size() && fits(text[length])) ++length;
  return length;
}

std::u32string_view TrimStart(std::u32string_view text) {
  return text.substr(RunLength(text, [](char32_t c) { return c == ' '; }));
}

// A number "1", "1.2.3" or a Roman one "iv", at the start of `text`; 0 when there is none.
std::size_t NumberLength(std::u32string_view text, bool romanToo) {
  std::size_t length = RunLength(text, IsDigit);
  if (length == 0) return romanToo ? RunLength(text, IsRomanDigit) : 0;
  while (length + 1 < text.size() && text[length] == '.' && IsDigit(text[length + 1]))
    length += 1 + RunLength(text.substr(length + 1), IsDigit);
  return length;
}

// `text` (folded) without the section number it starts with; `text` itself when it has none.
std::u32string_view WithoutSectionNumber(std::u32string_view text) {
  for (const std::string_view word : kNumberedPartWords) {
    const std::u32string folded(word.begin(), word.end());
    if (!text.starts_with(folded) || text.size() <= folded.size() || text[folded.size()] != ' ') continue;
    std::u32string_view rest = text.substr(folded.size() + 1);
    const std::size_t number = NumberLength(rest, true);
    if (number == 0) continue;
    rest = rest.substr(number);
    if (!rest.empty() && rest.front() != ' ' && !IsNumberMark(rest.front())) continue;  // "Part Ivanhoe"
    rest = TrimStart(rest);
    if (!rest.empty() && IsNumberMark(rest.front())) rest = rest.substr(1);
    return TrimStart(rest);
  }
  // "1 Introduction", "1.2. Scope", "3) Agenda", "IV. Summary": a Roman number only with its mark.
  const std::size_t arabic = NumberLength(text, false);
  const std::size_t number = arabic != 0 ? arabic : NumberLength(text, true);
  if (number == 0 || number == text.size()) return text;
  const bool marked = text[number] == '.' || text[number] == ')';
  if (marked) return TrimStart(text.substr(number + 1));
  return arabic != 0 && text[number] == ' ' ? TrimStart(text.substr(number)) : text;
}

}  // namespace

bool IsSectionLabel(std::string_view heading) {
  const std::u32string folded = Fold(Utf8CodePoints(heading));
  std::u32string_view text = TrimStart(WithoutSectionNumber(TrimStart(folded)));
  while (!text.empty() && (text.back() == ' ' || text.back() == ':' || text.back() == '.')) text.remove_suffix(1);
  return !text.empty() && FoldedLabels().contains(std::u32string(text));
}

bool LooksGarbled(std::string_view heading) {
  std::size_t characters = 0;
  std::size_t letters = 0;
  std::size_t run = 0;
  std::size_t syllables = 0;
  bool word = false;
  for (const char32_t code : Utf8CodePoints(heading)) {
    const bool letter = IsLetter(code);
    run = letter ? run + 1 : 0;
    syllables = IsSyllable(code) ? syllables + 1 : 0;
    word = word || run >= kMinWordLetters || syllables >= kMinWordSyllables;
    if (code == ' ' || IsDigit(code)) continue;  // a year or number in a title is no sign of garbling
    ++characters;
    if (letter) ++letters;
  }
  return letters * 100 < kMinLetterPercent * characters || !word;
}

bool CountsAsHeading(std::string_view heading) {
  return !heading.empty() && !LooksGarbled(heading) && !IsSectionLabel(heading);
}

}  // namespace quorvane
