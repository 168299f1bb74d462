"""quorvane-cli props --heading over Excel 97 (BIFF8) workbooks against xlrd (Debian's python3-xlrd),
an independent reader of the same records, with the spreadsheet rule of tests/support/sheet_title.py
applied to the cells xlrd gives: the first sheet whose visibility is 0, its rows 1 to 10, text cells
(labels, shared strings and formulas' string results) as text, numbers, dates, Booleans and errors
as not text, blank cells as empty. Over the .xls fixtures and the compound files of the shared corpus
that hold a Workbook stream.

Not compared, and listed: files xlrd cannot open (it checks what we pass over), and workbooks whose
globals name sheets xlrd does not load (chart and macro sheets), whose first visible sheet we may
take where xlrd skips it. Workbooks older than BIFF8 (which xlrd reads) and encrypted ones must have
no heading. Skips (exit 77) when xlrd is absent; without the corpus only the fixtures are compared.
"""
import os
import sys

import olefile

from props_runner import SKIP, comparison_arguments, files_under, run_props

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from sheet_title import TitleRow, sheet_heading  # noqa: E402

try:
    import xlrd
except ImportError:
    xlrd = None

def workbooks(paths):
    found = []
    for path in paths:
        try:
            if olefile.isOleFile(path):
                with olefile.OleFileIO(path) as ole:
                    if ole.exists("Workbook"):
                        found.append(path)
        except (OSError, ValueError, IndexError, TypeError, NotImplementedError) as error:
            del error  # olefile cannot follow it: neither can we compare it
    return found


def first_visible_heading(book):
    if book.biff_version < 80:
        return ""
    for index in range(book.nsheets):
        sheet = book.sheet_by_index(index)
        if sheet.visibility != 0:
            continue
        title = TitleRow()
        for row in range(min(sheet.nrows, 10)):
            for column, cell in enumerate(sheet.row(row)):
                kind = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_BLANK: "empty", xlrd.XL_CELL_TEXT: "text"}.get(
                    cell.ctype, "other")
                title.take(row + 1, column + 1, kind, cell.value if kind == "text" else "")
        cell = title.title_cell()
        return sheet_heading(cell[1] if cell else None, sheet.name)
    return ""


def expected_heading(path):
    """(heading, None) or (None, why it is not compared)."""
    try:
        with open(os.devnull, "w") as quiet, xlrd.open_workbook(path, on_demand=True, logfile=quiet) as book:
            if book.biff_version >= 80 and book._all_sheets_count != book.nsheets:
                return None, "sheets xlrd does not load"
            return first_visible_heading(book), None
    except xlrd.XLRDError as error:
        if "encrypted" in str(error).lower():
            return "", None
        return None, "xlrd: %s" % error
    except Exception as error:  # noqa: BLE001 - xlrd raises whatever its parsing meets
        return None, "xlrd: %r" % error


def main():
    args = comparison_arguments()
    if xlrd is None:
        print("xlrd is absent (Debian's python3-xlrd): nothing compared")
        return SKIP
    fixtures = [p for p in files_under(args.fixtures) if p.endswith(".xls")]
    corpus = files_under(args.corpus) if os.path.isdir(args.corpus) else []
    if not corpus:
        print("the corpus %s is absent: only the fixtures are compared" % args.corpus)
    paths = workbooks(fixtures + corpus)
    answers, failures = run_props(args.cli, paths, ["--heading"])
    agree, named, disagree, unread = 0, 0, [], []
    for path in paths:
        answer = answers.get(path)
        if not answer or "error" in answer or not answer.get("qualifies"):
            continue  # a workbook without summary properties is not named at all
        expected, why = expected_heading(path)
        if why:
            unread.append("%s: %s" % (path, why))
        elif answer["Heading"] == expected:
            agree += 1
            named += bool(expected)
        else:
            disagree.append((path, answer["Heading"], expected))
    print("xls agree %d (%d with a heading), disagree %d, not compared %d" % (agree, named, len(disagree), len(unread)))
    for path, ours, theirs in disagree:
        print("DISAGREE %s\n  ours: %r\n  xlrd: %r" % (path, ours, theirs))
    for line in unread:
        print("not compared:", line)
    for failure in failures:
        print("FAILED", failure)
    return 1 if disagree or failures else 0


if __name__ == "__main__":
    sys.exit(main())
