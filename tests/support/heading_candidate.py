"""Whether a heading candidate may be a document's title, written again from its rules for the
differential tests: not a section heading or form label (after trimming, a leading section number
such as "1", "1.2.", "IV)" or "Chapter 3:" and a trailing colon or full stop removed, compared
without case or Latin accents), and not garbled (at least 60% of the characters other than spaces
and digits 0-9 are letters or marks, and some word holds three letters in a row, or two of Chinese,
kana or Hangul).
"""
import re
import unicodedata

LABELS = """
Contents|Table of Contents|Foreword|Preface|Introduction|Abstract|Summary|Executive Summary|Agenda|
Overview|Outline|Prepared by|Prepared for|Confidential|Draft|Index|
Inhalt|Inhaltsverzeichnis|Vorwort|Einleitung|Einführung|Zusammenfassung|Kurzfassung|Übersicht|Überblick|
Tagesordnung|Gliederung|Erstellt von|Erstellt für|Vertraulich|Entwurf|Stichwortverzeichnis|
Sommaire|Table des matières|Avant-propos|Préface|Résumé|Synthèse|Ordre du jour|Aperçu|Préparé par|
Préparé pour|Confidentiel|Brouillon|
Índice|Contenido|Contenidos|Tabla de contenido|Prólogo|Prefacio|Introducción|Resumen|Resumen ejecutivo|
Orden del día|Descripción general|Esquema|Preparado por|Preparado para|Confidencial|Borrador|
Indice|Sommario|Prefazione|Premessa|Introduzione|Riassunto|Sintesi|Ordine del giorno|Panoramica|
Preparato da|Preparato per|Riservato|Bozza|
Sumário|Conteúdo|Prefácio|Introdução|Resumo|Resumo executivo|Ordem do dia|Visão geral|Rascunho|
Inhoud|Inhoudsopgave|Voorwoord|Inleiding|Samenvatting|Overzicht|Opgesteld door|Opgesteld voor|Vertrouwelijk
"""
PART_WORDS = ("chapter|section|part|kapitel|abschnitt|teil|chapitre|partie|capitulo|seccion|capitolo|sezione|"
              "parte|hoofdstuk|deel")


def fold(text):
    """ASCII and Latin-1 letters and the ligature oe in lower case and without their accents; other
    characters as they are."""
    special = {"æ": "ae", "ð": "d", "ø": "o", "þ": "th", "ß": "ss", "œ": "oe"}
    out = []
    for ch in text:
        if "A" <= ch <= "Z" or ("\u00C0" <= ch <= "\u00DE" and ch != "\u00D7") or ch == "\u0152":
            ch = ch.lower()
        if "\u00DF" <= ch <= "\u00FF" or ch == "\u0153":
            ch = special.get(ch) or unicodedata.normalize("NFD", ch)[0]
        out.append(ch)
    return "".join(out)


FOLDED_LABELS = {fold(label.strip()) for label in LABELS.split("|")}
SECTION_NUMBER = re.compile(
    r"^(?:(?:%s) (?:\d+(?:\.\d+)*|[ivxlcdm]+)(?=$|[ .:)\-\u2013\u2014]) *[.:)\-\u2013\u2014]?"
    r"|\d+(?:\.\d+)*[.)]|[ivxlcdm]+[.)]|\d+(?:\.\d+)*(?= ))" % PART_WORDS)


def is_section_label(heading):
    text = fold(heading).strip(" ")
    match = SECTION_NUMBER.match(text)
    if match and match.end() < len(text):
        text = text[match.end():]
    text = text.strip(" ").rstrip(" :.")
    return text in FOLDED_LABELS


def looks_garbled(heading):
    def letter(ch):
        return unicodedata.category(ch)[0] in "LM"
    counted = [ch for ch in heading if ch != " " and not "0" <= ch <= "9"]
    letters = sum(1 for ch in counted if letter(ch))
    def syllable(ch):
        return "\u3040" <= ch <= "\u30FF" or "\u3400" <= ch <= "\u4DBF" or "\u4E00" <= ch <= "\u9FFF" or \
            "\uAC00" <= ch <= "\uD7A3"
    run = syllables = 0
    word = False
    for ch in heading:
        run = run + 1 if letter(ch) else 0
        syllables = syllables + 1 if syllable(ch) else 0
        word = word or run >= 3 or syllables >= 2
    return letters * 100 < 60 * len(counted) or not word


def counts_as_heading(heading):
    return bool(heading) and not looks_garbled(heading) and not is_section_label(heading)
