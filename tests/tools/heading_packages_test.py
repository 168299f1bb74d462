"""quorvane-cli props --heading over OOXML and OpenDocument packages against an independent reading
of the same rules with Python's standard zipfile and xml.etree (expat underneath, as ours), over the
heading fixtures and the shared package corpus. It reports agreement per kind of document.

The rules, written again from their description: the main part by the package relationship ending
in /officeDocument (else word/document.xml, else ppt/presentation.xml); a w:document's first
non-empty body paragraph styled as a style named "Title", else its first non-empty paragraph; a
p:presentation's first slide's title placeholder, else its first shape with text; an ODF text's
first paragraph whose style or a parent is named "Title", else the first; an ODF presentation's
first page's title frame, else its first frame (or custom shape) with text; a workbook's (x:workbook, or an ODF
spreadsheet's) first visible sheet by the spreadsheet rule of tests/support/sheet_title.py, its cells
read here; candidates that are no heading (tests/support/heading_candidate.py) are passed over. Each part is read no further than its
first MiB, at most 200 non-empty paragraphs are looked at, and what a bound or broken XML cuts off
does not count.

Documented differences, not compared: files zipfile cannot open, and files our reader refuses with
an error (libzip checks what zipfile does not); both are listed.
"""
import os
import posixpath
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

from props_runner import comparison_arguments, files_under, run_props

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from heading_candidate import counts_as_heading  # noqa: E402
from heading_text import heading_text  # noqa: E402
from sheet_title import TitleRow, sheet_heading  # noqa: E402

MAX_PART = 1024 * 1024
MAX_PARAGRAPHS = 200
PIECE = 64 * 1024
# A document type declaration before the root: our reader stops there (it honours no DTD), where
# xml.etree would expand internal entities.
DOCTYPE_FIRST = re.compile(rb"^(?:\xef\xbb\xbf)?(?:\s|<\?.*?\?>|<!--.*?-->)*<!DOCTYPE", re.S)

W = ("http://schemas.openxmlformats.org/wordprocessingml/2006/main", "http://purl.oclc.org/ooxml/wordprocessingml/main")
P = ("http://schemas.openxmlformats.org/presentationml/2006/main", "http://purl.oclc.org/ooxml/presentationml/main")
X = ("http://schemas.openxmlformats.org/spreadsheetml/2006/main", "http://purl.oclc.org/ooxml/spreadsheetml/main")
A = ("http://schemas.openxmlformats.org/drawingml/2006/main", "http://purl.oclc.org/ooxml/drawingml/main")
R = ("http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     "http://purl.oclc.org/ooxml/officeDocument/relationships")
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}Relationship"
FALLBACK = "{http://schemas.openxmlformats.org/markup-compatibility/2006}Fallback"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
STYLE = "{urn:oasis:names:tc:opendocument:xmlns:style:1.0}"
TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
DRAW_NS = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
DRAW = "{" + DRAW_NS + "}"
FRAMES = (DRAW + "frame", DRAW + "custom-shape")  # a custom shape holds its paragraphs itself
PRESENTATION = "{urn:oasis:names:tc:opendocument:xmlns:presentation:1.0}"
ODF_NOT_TEXT = {TEXT + "note", OFFICE + "annotation", TEXT + "tracked-changes", PRESENTATION + "notes"}
ODF_SPACES = {TEXT + "s", TEXT + "tab", TEXT + "line-break"}
ODF_PARAGRAPHS = {TEXT + "p", TEXT + "h"}
TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
BEYOND = 1 << 30


def split(tag):
    if tag.startswith("{"):
        ns, _, local = tag[1:].partition("}")
        return ns, local
    return "", tag


def is_(tag, namespaces, local):
    ns, name = split(tag)
    return ns in namespaces and name == local


class Choice:
    """The first non-empty candidate marked as the title, else the first non-empty one; candidates
    that are no heading (section labels, garbled text) are passed over."""

    def __init__(self):
        self.first, self.title, self.count = "", "", 0

    def take(self, raw, is_title):
        if self.made():
            return False
        text = heading_text(raw)
        if text:
            self.count += 1
            if not counts_as_heading(text):
                pass
            elif is_title:
                self.title = text
            elif not self.first:
                self.first = text
        return not self.made()

    def made(self):
        return bool(self.title) or self.count >= MAX_PARAGRAPHS

    def heading(self):
        return self.title or self.first


# --- XML read as far as it goes -------------------------------------------------------------------

def events(data):
    """The start and end events of the part's first MiB, as far as it is well-formed; complete only
    when the whole part fits. A document type declaration ends the read before the root."""
    complete = len(data) <= MAX_PART
    data = data[:MAX_PART]
    if DOCTYPE_FIRST.match(data):
        return
    parser = ET.XMLPullParser(events=("start", "end"))
    try:
        for at in range(0, len(data), PIECE):
            parser.feed(data[at:at + PIECE])
            yield from parser.read_events()
        if complete:
            parser.close()
    except ET.ParseError:
        pass
    yield from parser.read_events()


def read_entry(package, name):
    try:
        with package.open(name) as entry:
            return entry.read(MAX_PART + 1)
    except (KeyError, zipfile.BadZipFile, OSError, NotImplementedError, RuntimeError, EOFError):
        return None


def relationships(package, part):
    folder, base = posixpath.split(part)
    data = read_entry(package, posixpath.join(folder, "_rels", base + ".rels"))
    if data is None:
        return None
    found = []
    for event, element in events(data):
        if event == "end" and element.tag == RELS and element.get("TargetMode") != "External":
            found.append((element.get("Id", ""), element.get("Type", ""), resolve(part, element.get("Target", ""))))
    return found


def resolve(source, target):
    path = target if target.startswith("/") else posixpath.dirname(source) + "/" + target
    kept = []
    for segment in path.split("/"):
        if segment in ("", "."):
            continue
        if segment == "..":
            if kept:
                kept.pop()
        else:
            kept.append(segment)
    return "/".join(kept)


# --- WordprocessingML -----------------------------------------------------------------------------

def title_style_ids(data):
    ids, depth, style_id = set(), 0, ""
    for event, element in events(data or b""):
        if event == "start":
            depth += 1
            ns, local = split(element.tag)
            if depth == 1 and not (ns in W and local == "styles"):
                return ids
            if ns not in W:
                continue
            if depth == 2 and local == "style":
                style_id = element.get("{%s}styleId" % ns, "")
            elif depth == 3 and local == "name" and element.get("{%s}val" % ns, "").lower() == "title":
                ids.add(style_id)
        else:
            depth -= 1
    return ids


def word_paragraph_text(paragraph):
    """The text of a body paragraph: the w:t of its runs (runs inside runs too, as ruby has them),
    tab/br/cr as a space; deleted text, moved-away text, fallbacks and the paragraphs of text boxes
    left out."""
    out = []

    def walk(element):
        for child in element:
            ns, local = split(child.tag)
            if child.tag == FALLBACK or (ns in W and local in ("del", "moveFrom", "p")):
                continue
            if ns in W and local == "r":
                for item in child:
                    item_ns, item_local = split(item.tag)
                    if item_ns in W and item_local == "t":
                        out.append(item.text or "")
                    elif item_ns in W and item_local in ("tab", "br", "cr"):
                        out.append(" ")
                    elif item.tag != FALLBACK and not (item_ns in W and item_local in ("del", "moveFrom", "p")):
                        walk(item)
                continue
            walk(child)

    walk(paragraph)
    return "".join(out)


def word_paragraph_style(paragraph):
    for properties in paragraph:
        if is_(properties.tag, W, "pPr"):
            for child in properties:
                ns, local = split(child.tag)
                if ns in W and local == "pStyle":
                    return child.get("{%s}val" % ns, "")
    return ""


def word_heading(data, titles):
    """None when the part is no w:document."""
    choice, stack, body_depth, document = Choice(), [], None, False
    for event, element in events(data):
        if event == "start":
            stack.append(element)
            if len(stack) == 1:
                document = is_(element.tag, W, "document")
                if not document:
                    return None
            if len(stack) == 2 and is_(element.tag, W, "body"):
                body_depth = 2
            continue
        top = stack.pop()
        if body_depth is None or not is_(top.tag, W, "p"):
            continue
        outer = stack[body_depth:]  # the ancestors below w:body
        if any(is_(a.tag, W, "p") or a.tag == FALLBACK or split(a.tag)[0] in W and split(a.tag)[1] in (
                "del", "moveFrom") for a in outer):
            continue
        style = word_paragraph_style(top)
        if not choice.take(word_paragraph_text(top), bool(style) and style in titles):
            break
    return choice.heading() if document else None


# --- PresentationML -------------------------------------------------------------------------------

def first_slide_id(data):
    """None when the part is no p:presentation."""
    depth, in_list, presentation = 0, False, False
    for event, element in events(data):
        if event == "end":
            depth -= 1
            continue
        depth += 1
        if depth == 1:
            presentation = is_(element.tag, P, "presentation")
            if not presentation:
                return None
        if depth == 2:
            in_list = is_(element.tag, P, "sldIdLst")
        elif depth == 3 and in_list and is_(element.tag, P, "sldId"):
            return element.get("{%s}id" % R[0]) or element.get("{%s}id" % R[1]) or ""
    return "" if presentation else None


def shape_text(shape):
    out = []

    def walk(element):
        for child in element:
            ns, local = split(child.tag)
            if child.tag == FALLBACK or (ns in P and local == "sp"):
                continue
            if ns in A and local == "t":
                out.append(child.text or "")
            elif ns in A and local == "br":
                out.append(" ")
            walk(child)
            if ns in A and local == "p":
                out.append(" ")

    walk(shape)
    return "".join(out)


def shape_is_title(shape):
    for element in shape.iter():
        if is_(element.tag, P, "ph"):
            return element.get("type") in ("title", "ctrTitle")
    return False


def slide_heading(data):
    choice, stack, tree = Choice(), [], None
    for event, element in events(data):
        if event == "start":
            stack.append(element)
            if len(stack) == 1 and not is_(element.tag, P, "sld"):
                return ""
            if tree is None and is_(element.tag, P, "spTree"):
                tree = len(stack)
            continue
        top = stack.pop()
        if tree is not None and len(stack) + 1 == tree:
            break
        if tree is None or not is_(top.tag, P, "sp"):
            continue
        if any(is_(a.tag, P, "sp") or a.tag == FALLBACK for a in stack[tree:]):
            continue
        if not choice.take(shape_text(top), shape_is_title(top)):
            break
    return choice.heading()


# --- SpreadsheetML ---------------------------------------------------------------------------------

def number(text):
    """A decimal row number, held at BEYOND; None for anything else."""
    if not text or not text.isascii() or not text.isdigit():
        return None
    return min(int(text), BEYOND)


def reference_column(reference):
    letters = re.match(r"[A-Za-z]*", reference or "").group(0)
    if not letters:
        return None
    column = 0
    for letter in letters.upper():
        column = min(column * 26 + ord(letter) - ord("A") + 1, BEYOND)
    return column


def first_visible_sheet(data):
    """(name, r:id) of the first sheet not hidden; None when there is none; False for no x:workbook."""
    depth, in_sheets = 0, False
    for event, element in events(data):
        if event == "end":
            depth -= 1
            if depth == 1 and in_sheets:
                return None
            continue
        depth += 1
        if depth == 1 and not is_(element.tag, X, "workbook"):
            return False
        if depth == 2:
            in_sheets = is_(element.tag, X, "sheets")
        elif depth == 3 and in_sheets and is_(element.tag, X, "sheet"):
            if element.get("state") in ("hidden", "veryHidden"):
                continue
            return element.get("name", ""), element.get("{%s}id" % R[1]) or element.get("{%s}id" % R[0]) or ""
    return None if depth >= 0 else False


def rich_text(item):
    """The x:t text of an x:is or x:si, phonetic runs left out."""
    out = []

    def walk(element):
        for child in element:
            ns, local = split(child.tag)
            if ns not in X or local == "rPh":
                continue
            if local == "t":
                out.append(child.text or "")
            else:
                walk(child)

    walk(item)
    return "".join(out)


def worksheet_title(data):
    """The TitleRow of a worksheet part."""
    title, depth, in_data, row, column = TitleRow(), 0, False, 0, 0
    for event, element in events(data):
        if event == "start":
            depth += 1
            ns, local = split(element.tag)
            if depth == 1 and ns not in X:
                break
            if depth == 2:
                in_data = ns in X and local == "sheetData"
            elif depth == 3 and in_data and ns in X and local == "row":
                found = number(element.get("r"))
                row = found if found is not None else min(row + 1, BEYOND)
                column = 0
                if title.past(row):
                    break
            continue
        depth -= 1
        if depth + 1 == 2 and in_data:
            break
        if depth + 1 != 4 or not in_data or not is_(element.tag, X, "c"):
            continue
        found = reference_column(element.get("r"))
        column = found if found is not None else min(column + 1, BEYOND)
        kind, value, inline = element.get("t", ""), None, None
        for child in element:
            if is_(child.tag, X, "v"):
                value = child.text or ""
            elif is_(child.tag, X, "is"):
                inline = rich_text(child)
        if kind == "inlineStr":
            title.take(row, column, "text" if inline is not None or value else "empty", (value or "") + (inline or ""))
        elif value is None:
            title.take(row, column, "empty")
        elif kind == "s":
            title.take(row, column, "shared", value)
        else:
            title.take(row, column, "text" if kind == "str" else "other", value)
    return title


def shared_string(data, index):
    depth, seen = 0, 0
    for event, element in events(data or b""):
        if event == "start":
            depth += 1
            if depth == 1 and not is_(element.tag, X, "sst"):
                return None
            continue
        depth -= 1
        if depth + 1 == 2 and is_(element.tag, X, "si"):
            if seen == index:
                return rich_text(element)
            seen += 1
    return None


def workbook_heading(package, main, main_rels):
    """None when the main part is no x:workbook."""
    sheet = first_visible_sheet(read_entry(package, main) or b"")
    if sheet is False:
        return None
    if sheet is None:
        return ""
    name, rel_id = sheet
    part = next((target for i, _, target in reversed(main_rels or []) if i == rel_id), None)
    if part is None:
        return sheet_heading(None, name)
    cell = worksheet_title(read_entry(package, part) or b"").title_cell()
    if cell is None or cell[0] == "text":
        return sheet_heading(cell[1] if cell else None, name)
    strings = next((target for _, rel_type, target in main_rels if rel_type.endswith("/sharedStrings")), None)
    index = number(heading_text(cell[1]))
    text = shared_string(read_entry(package, strings), index) if strings and index is not None else None
    return sheet_heading(text, name)


# --- OpenDocument spreadsheets ---------------------------------------------------------------------

def repeat(text):
    if not text or not text.isascii() or not text.isdigit() or int(text) == 0:
        return 1
    return min(int(text), BEYOND)


def odf_cell_text(element):
    """All text inside a cell: a paragraph, space, tab or line break adds a space; annotations and
    drawing shapes are no text."""
    out = [element.text or ""]
    for child in element:
        if child.tag != OFFICE + "annotation" and split(child.tag)[0] != DRAW_NS:
            if child.tag in ODF_PARAGRAPHS or child.tag in ODF_SPACES:
                out.append(" ")
            out.append(odf_cell_text(child))
        out.append(child.tail or "")
    return "".join(out)


def odf_sheet_heading(data):
    """The heading of an ODF spreadsheet's body part (content.xml or the flat file)."""
    hidden, stack, table, style, title, name = set(), [], None, "", TitleRow(), None
    row, next_row, next_column = 0, 1, 1
    for event, element in events(data):
        if event == "start":
            stack.append(element)
            depth = len(stack)
            if depth == 1 and element.tag not in (OFFICE + "document", OFFICE + "document-content"):
                return ""
            section = stack[1].tag if depth >= 2 else None
            if section == OFFICE + "automatic-styles":
                if depth == 3 and element.tag == STYLE + "style":
                    style = element.get(STYLE + "name", "") if element.get(STYLE + "family") == "table" else ""
                elif depth == 4 and element.tag == STYLE + "table-properties" and style and element.get(
                        TABLE + "display") == "false":
                    hidden.add(style)
            elif section == OFFICE + "body" and depth == 3 and element.tag != OFFICE + "spreadsheet":
                return ""
            elif section == OFFICE + "body" and depth == 4 and table is None and element.tag == TABLE + "table":
                if element.get(TABLE + "style-name", "") not in hidden:
                    table, name = depth, element.get(TABLE + "name", "")
            elif table is not None and element.tag == TABLE + "table-row" and not any(
                    a.tag in (TABLE + "table-cell", TABLE + "covered-table-cell") or a.tag == TABLE + "table"
                    for a in stack[table:-1]):
                row = next_row
                next_row = min(next_row + repeat(element.get(TABLE + "number-rows-repeated")), BEYOND)
                next_column = 1
                if title.past(row):
                    break
            continue
        top = stack.pop()
        depth = len(stack) + 1
        if table is None:
            continue
        if depth == table:
            break
        if top.tag not in (TABLE + "table-cell", TABLE + "covered-table-cell"):
            continue
        if any(a.tag in (TABLE + "table-cell", TABLE + "covered-table-cell") or a.tag == TABLE + "table"
               for a in stack[table:]):
            continue
        columns = repeat(top.get(TABLE + "number-columns-repeated"))
        value_type = top.get(OFFICE + "value-type")
        text = odf_cell_text(top)
        if top.tag == TABLE + "covered-table-cell":
            kind = "empty"
        elif value_type:
            kind = "text" if value_type == "string" else "other"
        else:
            kind = "text" if text.strip(" ") else "empty"
        title.take(row, next_column, kind, text)  # a repeated cell fills each of its columns
        for column in range(next_column + 1, min(next_column + columns, 27)):
            title.take(row, column, kind, text)
        next_column = min(next_column + columns, BEYOND)
    if name is None:
        return ""
    cell = title.title_cell()
    return sheet_heading(cell[1] if cell else None, name)


# --- OpenDocument ---------------------------------------------------------------------------------

class OdfReading:
    def __init__(self):
        self.automatic, self.common, self.choice, self.over = {}, {}, Choice(), False

    def is_title_style(self, name):
        seen = set()
        if name in self.automatic:
            parent, named = self.automatic[name]
            if named:
                return True
            name = parent
        while name and name not in seen:
            seen.add(name)
            if name.lower() == "title":
                return True
            if name not in self.common:
                return False
            parent, named = self.common[name]
            if named:
                return True
            name = parent
        return False

    def paragraph_text(self, element, frame_mode):
        out = [element.text or ""]
        for child in element:
            if child.tag in ODF_NOT_TEXT or (not frame_mode and (split(child.tag)[0] == DRAW_NS or child.tag in
                                                                  ODF_PARAGRAPHS)) or (
                    frame_mode and child.tag in FRAMES):
                out.append(child.tail or "")
                continue
            if child.tag in ODF_SPACES:
                out.append(" ")
            out.append(self.paragraph_text(child, frame_mode))
            out.append(child.tail or "")
        return "".join(out)

    def frame_text(self, frame):
        out = []

        def walk(element):
            for child in element:
                if child.tag in ODF_NOT_TEXT or child.tag in FRAMES:
                    continue
                if child.tag in ODF_PARAGRAPHS:
                    out.append(self.paragraph_text(child, True))
                    out.append(" ")
                else:
                    walk(child)

        walk(frame)
        return "".join(out)

    def add_style(self, element, automatic, styles_part):
        if element.tag != STYLE + "style" or element.get(STYLE + "family") != "paragraph":
            return
        if automatic and styles_part:
            return  # a styles part's automatic styles serve headers and footers
        name = element.get(STYLE + "name", "")
        named = name.lower() == "title" or element.get(STYLE + "display-name", "").lower() == "title"
        (self.automatic if automatic else self.common)[name] = (element.get(STYLE + "parent-style-name", ""), named)

    def read(self, data):
        stack, styles_part, kind, page = [], False, None, None
        section = None
        for event, element in events(data):
            if event == "start":
                stack.append(element)
                depth = len(stack)
                if depth == 1:
                    styles_part = element.tag == OFFICE + "document-styles"
                    if element.tag not in (OFFICE + "document", OFFICE + "document-content") and not styles_part:
                        return
                elif depth == 2:
                    section = element.tag
                elif depth == 3 and section in (OFFICE + "styles", OFFICE + "automatic-styles"):
                    self.add_style(element, section == OFFICE + "automatic-styles", styles_part)
                elif depth == 3 and section == OFFICE + "body":
                    kind = {OFFICE + "text": "text", OFFICE + "presentation": "presentation"}.get(element.tag, kind)
                    if kind is None:
                        self.over = True
                        return
                elif kind == "presentation" and page is None and element.tag == DRAW + "page" and not any(
                        a.tag in ODF_NOT_TEXT for a in stack[3:-1]):
                    page = depth
                continue
            top = stack.pop()
            depth = len(stack) + 1
            if section != OFFICE + "body" or depth < 4:
                if depth == 3 and section == OFFICE + "body":
                    self.over = True
                    return
                continue
            ancestors = stack[3:]
            if any(a.tag in ODF_NOT_TEXT for a in ancestors) or top.tag in ODF_NOT_TEXT:
                continue
            if kind == "text" and top.tag in ODF_PARAGRAPHS:
                if any(a.tag in ODF_PARAGRAPHS or split(a.tag)[0] == DRAW_NS for a in ancestors):
                    continue
                if not self.choice.take(self.paragraph_text(top, False), self.is_title_style(
                        top.get(TEXT + "style-name", ""))):
                    return
            elif kind == "presentation" and page is not None:
                if depth == page:
                    self.over = True
                    return
                if top.tag in FRAMES and not any(a.tag in FRAMES for a in stack[page:]):
                    if not self.choice.take(self.frame_text(top), top.get(PRESENTATION + "class") == "title"):
                        return


def odf_heading(parts):
    reading = OdfReading()
    for data in parts:
        if data is not None:
            reading.read(data)
        if reading.over or reading.choice.made():
            break
    return reading.choice.heading()


# --- packages ---------------------------------------------------------------------------------------

def package_heading(path):
    """(kind, heading) by the content; kind None for what is no document with a heading."""
    with open(path, "rb") as f:
        start = f.read(MAX_PART + 1)
    if not start.startswith(b"PK\x03\x04"):
        if b"<office:spreadsheet" in start:
            return "fods", odf_sheet_heading(start)
        return "flat", odf_heading([start])
    with zipfile.ZipFile(path) as package:
        names = set(package.namelist())
        if "content.xml" in names:
            content = read_entry(package, "content.xml")
            kind = "odf"
            if content and b"<office:presentation" in content:
                kind = "odp"
            elif content and b"<office:text" in content:
                kind = "odt"
            elif content and b"<office:spreadsheet" in content:
                return "ods", odf_sheet_heading(content)
            return kind, odf_heading([read_entry(package, "styles.xml"), content])
        main = None
        for _, rel_type, target in relationships(package, "") or []:
            if rel_type.endswith("/officeDocument"):
                main = target
                break
        if main is None:
            main = "word/document.xml" if "word/document.xml" in names else (
                "xl/workbook.xml" if "xl/workbook.xml" in names else "ppt/presentation.xml")
        main_rels = relationships(package, main)
        styles = None
        if main_rels is None:
            styles = resolve(main, "styles.xml")
        else:
            styles = next((target for _, rel_type, target in main_rels if rel_type.endswith("/styles")), None)
        titles = title_style_ids(read_entry(package, styles)) if styles else set()
        data = read_entry(package, main) or b""
        heading = word_heading(data, titles)
        if heading is not None:
            return "docx", heading
        heading = workbook_heading(package, main, main_rels)
        if heading is not None:
            return "xlsx", heading
        slide_id = first_slide_id(data)
        if slide_id is None:
            return "other", ""
        for rel_id, _, target in main_rels or []:
            if slide_id and rel_id == slide_id:
                return "pptx", slide_heading(read_entry(package, target) or b"")
        return "pptx", ""


def main():
    args = comparison_arguments()
    fixtures = [p for p in files_under(args.fixtures) if "heading-" in p or "lo-" in p]
    corpus = files_under(args.corpus) if os.path.isdir(args.corpus) else []
    if not corpus:
        print("the package corpus %s is absent: only the fixtures are compared" % args.corpus)
    paths = fixtures + corpus
    answers, failures = run_props(args.cli, paths, ["--heading"])
    agree, disagree, unread = {}, [], []
    for path in paths:
        answer = answers.get(path)
        if not answer or not answer.get("qualifies"):
            continue
        if answer.get("format") in ("cfb", "pdf", "office-xml"):  # each has its own comparison
            continue
        try:
            kind, expected = package_heading(path)
        except (zipfile.BadZipFile, OSError, ValueError, EOFError, RuntimeError, NotImplementedError) as error:
            unread.append("%s: %s" % (path, error))
            continue
        if answer["Heading"] == expected:
            agree[kind] = agree.get(kind, 0) + 1
        else:
            disagree.append((kind, path, answer["Heading"], expected))
    kinds = sorted(set(agree) | {d[0] for d in disagree})
    for kind in kinds:
        print("%-6s agree %d, disagree %d" % (kind, agree.get(kind, 0), sum(1 for d in disagree if d[0] == kind)))
    for kind, path, ours, theirs in disagree:
        print("DISAGREE %s %s\n  ours:   %r\n  python: %r" % (kind, path, ours, theirs))
    for line in unread:
        print("zipfile cannot read", line)
    for failure in failures:
        print("FAILED", failure)
    return 1 if disagree or failures else 0


if __name__ == "__main__":
    sys.exit(main())
