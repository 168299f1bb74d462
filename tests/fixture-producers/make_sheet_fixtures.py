#!/usr/bin/env python3
"""Writes the spreadsheet heading fixtures of tests/data (lo-sheet-*.xlsx, .xls, .ods, .fods).

Each case is a small flat OpenDocument spreadsheet written here; LibreOffice (headless) saves it
in every format, so the fixtures are what a real producer writes. LibreOffice is needed only for
this: `apt-get install libreoffice-calc-nogui`. Run from the project root.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
  xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"
  xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:meta><meta:initial-creator>Quorvane fixtures</meta:initial-creator></office:meta>
 <office:settings><config:config-item-set config:name="ooo:view-settings">
  <config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>
   <config:config-item config:name="ViewId" config:type="string">view1</config:config-item>
   <config:config-item config:name="ActiveTable" config:type="string">{active}</config:config-item>
  </config:config-item-map-entry></config:config-item-map-indexed>
 </config:config-item-set></office:settings>
 <office:automatic-styles>
  <style:style style:name="shown" style:family="table"><style:table-properties table:display="true"/></style:style>
  <style:style style:name="hidden" style:family="table"><style:table-properties table:display="false"/></style:style>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
"""
TAIL = " </office:spreadsheet></office:body>\n</office:document>\n"


def cell(value):
    """A cell: None is empty, a str is text, a number is a number, ("=", formula) a formula."""
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, tuple):
        formula = escape(value[1], {'"': "&quot;"})
        return f'<table:table-cell table:formula="of:{formula}"/>'
    if isinstance(value, str):
        return f'<table:table-cell office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'
    return f'<table:table-cell office:value-type="float" office:value="{value}"><text:p>{value}</text:p></table:table-cell>'


def sheet(name, rows, hidden=False):
    style = "hidden" if hidden else "shown"
    body = "".join("<table:table-row>" + "".join(cell(v) for v in row) + "</table:table-row>\n" for row in rows)
    return f'  <table:table table:name="{escape(name)}" table:style-name="{style}">\n{body}  </table:table>\n'


DATA = [["Precinct", "Votes", "Share"], ["North", 412, 0.53], ["South", 365, 0.47]]
CASES = {
    # An empty row, then one text cell: the title row.
    "title": [sheet("Results", [[None], ["Presidential Primary Results – Alpena County"], *DATA])],
    # A header row first: the sheet's name.
    "header": [sheet("Precinct Results", DATA)],
    # A header row in a sheet of a default name: no heading.
    "default-name": [sheet("Sheet1", DATA)],
    # The first sheet is hidden: the second one's title row.
    "hidden-first": [sheet("Secret", [["Hidden Title"]], hidden=True),
                     sheet("Budget", [["Household Budget 2024"], *DATA])],
    # A number alone in row 1 is the first non-empty row, but no text: the sheet's name.
    "number-first": [sheet("Measurements", [[2024], ["Rainfall by Month"], *DATA])],
    # A formula's string result is text.
    "formula": [sheet("Sheet1", [[("=", '="Annual "&"Report"')], *DATA])],
}


def hide_first_sheet(path, name):
    """LibreOffice never hides the sheet it shows, and headless it shows the first: in the .xlsx and
    .xls it wrote, the first sheet gets the hidden state Excel itself writes (state="hidden", and
    BOUNDSHEET's hsState byte 1). The .ods and .fods keep LibreOffice's own table:display."""
    if path.suffix == ".xlsx":
        with zipfile.ZipFile(path) as old:
            entries = [(info, old.read(info)) for info in old.infolist()]
        with zipfile.ZipFile(path, "w") as new:
            for info, data in entries:
                if info.filename == "xl/workbook.xml":
                    visible = f'<sheet name="{name}" sheetId="1" state="visible"'.encode()
                    assert visible in data, "LibreOffice's workbook.xml changed"
                    data = data.replace(visible, visible.replace(b"visible", b"hidden"))
                new.writestr(info, data)
    elif path.suffix == ".xls":
        data = bytearray(path.read_bytes())
        # BOUNDSHEET: lbPlyPos, hsState, dt = 0 (worksheet), cch, fHighByte = 0, the name
        at = data.index(b"\x00" + bytes([len(name)]) + b"\x00" + name.encode()) - 1
        data[at] = 1
        path.write_bytes(bytes(data))


def main():
    soffice = shutil.which("soffice") or sys.exit("soffice not found: apt-get install libreoffice-calc-nogui")
    out = pathlib.Path("tests/data")
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        sources = []
        for name, sheets in CASES.items():
            source = work / "src" / f"lo-sheet-{name}.fods"
            source.parent.mkdir(parents=True, exist_ok=True)
            # The last sheet is the one shown: LibreOffice does not hide the sheet it shows.
            active = escape(sheets[-1].split('table:name="', 1)[1].split('"', 1)[0])
            source.write_text(HEAD.replace("{active}", active) + "".join(sheets) + TAIL, encoding="utf-8")
            sources.append(str(source))
        profile = f"-env:UserInstallation=file://{work}/profile"
        for target in ("xlsx", "xls:MS Excel 97", "ods", "fods"):
            subprocess.run([soffice, profile, "--headless", "--convert-to", target, "--outdir", str(work / "out"),
                            *sources], check=True, capture_output=True)
        for made in (work / "out").glob("lo-sheet-hidden-first.xls*"):
            hide_first_sheet(made, "Secret")
        for made in sorted((work / "out").iterdir()):
            shutil.copy(made, out / made.name)
            print(out / made.name)


if __name__ == "__main__":
    main()
