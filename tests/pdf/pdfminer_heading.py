#!/usr/bin/python3
"""Prints the heading of page 1 of PDFs, found by the heading rule over pdfminer's layout.

An independent reading for the PDF heading's tests: pdfminer (Debian's python3-pdfminer) parses
the file, interprets page 1 and groups its characters into lines by its own layout analysis; this
script applies the same rule as the program to those lines: upright characters whose middle lies
in the crop box, lines of three letters or more, a line's size the size of most of its characters,
the topmost line of the largest size joined with the same-size lines right below it, or the
topmost line when no line is larger than most characters; a text that is no heading (a section
label, garbled text: tests/support/heading_candidate.py) is passed over and the rule runs again
without its lines. Annotations are never drawn by pdfminer.

One line per file under the folders or files given: path, TAB, "ok" or "error", TAB, the heading
made one clean line as the program makes it (white space runs as one space, soft hyphens and
zero-width and private-use characters dropped, ligatures written out, at most 120 characters cut
after a word).
"""
import multiprocessing
import os
import re
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from heading_candidate import counts_as_heading  # noqa: E402

SAME_SIZE = 0.5          # points
SIZE_STEP = 0.01         # sizes are counted in these steps
MIN_LINE_LETTERS = 3
HEADING_LINE_GAP = 1.0   # in font sizes of the line above
MAX_HEADING_CHARACTERS = 120
MAX_HEADING_CANDIDATES = 200
UPRIGHT_SKEW = 0.01      # a character is upright when its matrix turns it by less than this


def clean_heading(text):
    out = []
    pending = False
    for ch in text:
        code = ord(ch)
        if ch.isspace() or code < 0x20 or 0x7F <= code <= 0xA0 or unicodedata.category(ch) == 'Cc':
            pending = bool(out)
            continue
        if code in (0xAD, 0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF) or 0xE000 <= code <= 0xF8FF or code >= 0xF0000:
            continue
        if pending:
            out.append(' ')
        pending = False
        ligatures = {0xFB00: 'ff', 0xFB01: 'fi', 0xFB02: 'fl', 0xFB03: 'ffi', 0xFB04: 'ffl', 0xFB05: 'st', 0xFB06: 'st'}
        out.extend(ligatures.get(code, ch))
    if len(out) <= MAX_HEADING_CHARACTERS:
        return ''.join(out)
    cut = MAX_HEADING_CHARACTERS
    if out[cut] != ' ':
        space = ''.join(out[:cut]).rfind(' ')
        if space > 0:
            cut = space
    return ''.join(out[:cut]).rstrip(' ')


def displayed_box(page):
    """The crop box (within the media box) in pdfminer's coordinates of the page as displayed."""
    mx0, my0, mx1, my1 = page.mediabox
    mx0, mx1 = sorted((mx0, mx1))
    my0, my1 = sorted((my0, my1))
    cx0, cy0, cx1, cy1 = page.cropbox
    cx0, cx1 = sorted((cx0, cx1))
    cy0, cy1 = sorted((cy0, cy1))
    cx0, cy0, cx1, cy1 = max(cx0, mx0), max(cy0, my0), min(cx1, mx1), min(cy1, my1)
    (x0, y0, x1, y1) = page.mediabox
    rotate = page.rotate % 360
    if rotate == 90:
        ctm = (0, -1, 1, 0, -y0, x1)
    elif rotate == 180:
        ctm = (-1, 0, 0, -1, x1, y1)
    elif rotate == 270:
        ctm = (0, 1, -1, 0, y1, -x0)
    else:
        ctm = (1, 0, 0, 1, -x0, -y0)
    a, b, c, d, e, f = ctm
    points = [(a * x + c * y + e, b * x + d * y + f) for x in (cx0, cx1) for y in (cy0, cy1)]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def upright(char):
    a, b, c, d, _, _ = char.matrix
    return a > 0 and d > 0 and abs(b) <= UPRIGHT_SKEW * a and abs(c) <= UPRIGHT_SKEW * d


def most_common_size(counts):
    if not counts:
        return 0.0
    key = max(counts, key=lambda size: (counts[size], size))
    return key * SIZE_STEP


class Line:
    def __init__(self):
        self.x0 = self.top = float('inf')
        self.x1 = self.bottom = float('-inf')
        self.letters = 0
        self.text = ''
        self.characters = {}
        self.size = 0.0


def page_lines(layout, box):
    from pdfminer.layout import LTAnno, LTChar, LTTextLineHorizontal
    bx0, by0, bx1, by1 = box
    lines = []

    def walk(item):
        if isinstance(item, LTTextLineHorizontal):
            line = Line()
            kept = False
            for part in item:
                if isinstance(part, LTAnno):
                    if kept:
                        line.text += part.get_text()
                    continue
                if not isinstance(part, LTChar) or not upright(part):
                    continue
                text = part.get_text()
                characters = sum(1 for ch in text if not ch.isspace())
                if characters == 0:
                    if kept:
                        line.text += ' '
                    continue
                mx, my = (part.x0 + part.x1) / 2, (part.y0 + part.y1) / 2
                if not (bx0 <= mx <= bx1 and by0 <= my <= by1):
                    continue
                kept = True
                line.text += text
                line.letters += sum(1 for ch in text if ch.isalpha())
                key = round(part.size / SIZE_STEP)
                line.characters[key] = line.characters.get(key, 0) + characters
                # y downwards from the top of the displayed crop box, as the program measures
                line.x0, line.x1 = min(line.x0, part.x0), max(line.x1, part.x1)
                line.top, line.bottom = min(line.top, by1 - part.y1), max(line.bottom, by1 - part.y0)
            if kept and line.letters >= MIN_LINE_LETTERS:
                line.size = most_common_size(line.characters)
                lines.append(line)
            return
        if hasattr(item, '__iter__'):
            for child in item:
                walk(child)

    walk(layout)
    return lines


def topmost(lines):
    best = None
    for line in lines:
        if best is None or line.top < best.top or (line.top == best.top and line.x0 < best.x0):
            best = line
    return best


def heading(lines):
    """The rule's heading, run again without a candidate's lines while it is no heading."""
    for _ in range(MAX_HEADING_CANDIDATES):
        if not lines:
            break
        used = []
        text = clean_heading(candidate(lines, used))
        if counts_as_heading(text):
            return text
        lines = [line for line in lines if all(line is not u for u in used)]
    return ''


def candidate(lines, used):
    counts = {}
    for line in lines:
        for size, count in line.characters.items():
            counts[size] = counts.get(size, 0) + count
    largest = max(line.size for line in lines)
    if largest <= most_common_size(counts) + SAME_SIZE:
        used.append(topmost(lines))
        return used[-1].text
    line = topmost([l for l in lines if l.size >= largest - SAME_SIZE])
    used.append(line)
    size = line.size
    text = line.text
    while len(text.encode('utf-8')) <= 4 * MAX_HEADING_CHARACTERS:
        middle = (line.top + line.bottom) / 2
        below = topmost([l for l in lines if l.top > middle and min(line.x1, l.x1) - max(line.x0, l.x0) > 0])
        if below is None or abs(below.size - size) > SAME_SIZE or below.top - line.bottom > HEADING_LINE_GAP * line.size:
            break
        text += ' ' + below.text
        line = below
        used.append(line)
    return text


def read(path):
    import logging
    logging.disable(logging.CRITICAL)
    from pdfminer.converter import PDFPageAggregator
    from pdfminer.layout import LAParams
    from pdfminer.pdfdocument import PDFDocument
    from pdfminer.pdfinterp import PDFPageInterpreter, PDFResourceManager
    from pdfminer.pdfpage import PDFPage
    from pdfminer.pdfparser import PDFParser
    try:
        with open(path, 'rb') as stream:
            document = PDFDocument(PDFParser(stream))
            page = next(PDFPage.create_pages(document), None)
            if page is None:
                return path, 'ok', ''
            manager = PDFResourceManager()
            device = PDFPageAggregator(manager, laparams=LAParams(all_texts=True))
            PDFPageInterpreter(manager, device).process_page(page)
            lines = page_lines(device.get_result(), displayed_box(page))
            return path, 'ok', heading(lines)
    except Exception:
        return path, 'error', ''


def main():
    paths = []
    for name in sys.argv[1:]:
        if os.path.isfile(name):
            paths.append(name)
            continue
        for base, _, names in sorted(os.walk(name)):
            paths.extend(os.path.join(base, n) for n in sorted(names) if not n.endswith(('.md', '.tsv')))
    with multiprocessing.Pool(min(4, os.cpu_count() or 1), maxtasksperchild=20) as pool:
        for path, status, text in pool.imap(read, paths, chunksize=4):
            print('%s\t%s\t%s' % (path, status, re.sub(r'[\t\n]', ' ', text)), flush=True)


if __name__ == '__main__':
    main()
