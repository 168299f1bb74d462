"""A spreadsheet's heading, written again from its rules for the differential tests: in the first
visible sheet's rows 1 to 10, the first row that holds a non-empty cell is the title row; when it
holds exactly one non-empty cell within columns 1 to 26 and that cell is text with at least three
letters (Unicode's categories L and M) and counts as a heading (heading_candidate.py), that text
is the heading; otherwise the sheet's name, unless it is a default name ("Sheet", "Tabelle", ...,
each alone or followed by a number, in any case) or does not count as a heading.

Cells are given as (row, column, kind, text) with rows and columns from 1 and kind one of "empty",
"text", "shared" (text holds the index of a shared string) or "other" (a number, date, Boolean or
error).
"""
import re
import unicodedata

from heading_candidate import counts_as_heading
from heading_text import heading_text

MAX_ROW = 10
MAX_COLUMN = 26
MIN_LETTERS = 3
DEFAULT_NAMES = ("sheet", "tabelle", "feuil", "hoja", "foglio", "planilha", "blad", "ark", "arkusz", "list", "munka",
                 "sayfa", "taulukko", "лист", "φύλλο", "worksheet")
DEFAULT_NAME = re.compile("(?:%s) ?[0-9]*" % "|".join(DEFAULT_NAMES), re.ASCII)


class TitleRow:
    """The title row among cells given in any order."""

    def __init__(self):
        self.row, self.cells = None, []

    def take(self, row, column, kind, text=""):
        if kind == "empty" or row < 1 or row > MAX_ROW:
            return
        if self.row is not None and row > self.row:
            return
        if row != self.row:
            self.row, self.cells = row, []
        if 1 <= column <= MAX_COLUMN:
            self.cells.append((kind, text))

    def past(self, row):
        return row > MAX_ROW or (self.row is not None and row > self.row)

    def title_cell(self):
        """(kind, text) of the one text cell of the title row, else None."""
        if len(self.cells) == 1 and self.cells[0][0] in ("text", "shared"):
            return self.cells[0]
        return None


def is_default_name(name):
    return DEFAULT_NAME.fullmatch(heading_text(name).lower()) is not None


def sheet_heading(title, name):
    """`title` is the title cell's text or None."""
    if title is not None:
        text = heading_text(title)
        if sum(1 for c in text if unicodedata.category(c)[0] in "LM") >= MIN_LETTERS and counts_as_heading(text):
            return text
    name = heading_text(name)
    return "" if is_default_name(name) or not counts_as_heading(name) else name
