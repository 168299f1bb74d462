"""quorvane-cli props over PDFs against an independent reading with Debian's pypdf, over the PDF fixtures and
the shared PDF corpus. pypdf gives the structure (the newest trailer's /Info, the raw bytes of its strings, the
page tree's root, the catalog's /Metadata stream); this script applies the rules for the mapped fields on its
own: text strings decoded from their bytes, PDF dates, XMP read with xml.etree, Info before XMP. Both sides run
with TZ=UTC, so a zoned date is compared in UTC.

Each field's agreement is counted. A disagreement fails the test unless it falls in a class explained below,
which is counted and printed:
- pypdf cannot open the file, takes more than ORACLE_SECONDS_PER_FILE or all its memory on it, or cannot
  decrypt it (Debian's pypdf has no AES without PyCryptodome): only
  listed. Files pypdf opens but our reader cannot are listed too (qpdf and pypdf repair damaged files
  differently); they fail the test only when more than a few do.
- The two repairs found different objects (pypdf walks a damaged file differently): a field whose Info or XMP
  object pypdf could not resolve is not compared.
- The files of KNOWN, damaged ones that qpdf and pypdf repair into different documents, each for the field
  and the reason it names.
- XMP that xml.etree cannot parse whole (not well-formed, a document type declaration): fields that would come
  from XMP are not compared, since our reader keeps what was complete before the fault.
"""
import collections
import datetime
import json
import logging
import os
import re
import resource
import select
import signal
import subprocess
import sys
import warnings

from props_packages_test import Unparsable, parse, utc_text
from props_packages_test import date as xmp_date
from props_runner import comparison_arguments, files_under, run_props

NO_DATE = "1899-12-30 00:00:00"
MAX_TEXT = 64 * 1024
MAX_XMP = 4 * 1024 * 1024
MAX_COUNT = 2147483647
PDF_WHITE = "\x00\t\n\x0c\r "
# Files pypdf reads but our reader refuses (see above) before the test fails.
OPEN_DISAGREEMENTS_ALLOWED = 10
# pypdf runs in a child process with these bounds: some corpus files make it take all memory or loop.
ORACLE_MEMORY_BYTES = 2 * 1024 * 1024 * 1024
ORACLE_SECONDS_PER_FILE = 20

FIELDS = ["Title", "Subject", "Author", "Keywords", "Created", "LastSaved", "PageCount", "Company"]
OTHER_TEXTS = ["Category", "Comments", "LastAuthor", "Manager", "RevNumber", "Template"]
OTHER_COUNTS = ["CharCount", "EditTime", "WordCount"]

RDF = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"
DC = "{http://purl.org/dc/elements/1.1/}"
XMP = "{http://ns.adobe.com/xap/1.0/}"
PDF = "{http://ns.adobe.com/pdf/1.3/}"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

# PDFDocEncoding where it is not Latin-1 (ISO 32000-1 Table D.2); None marks the undefined codes.
PDFDOC = {0x18: "\u02d8", 0x19: "\u02c7", 0x1A: "\u02c6", 0x1B: "\u02d9", 0x1C: "\u02dd", 0x1D: "\u02db",
          0x1E: "\u02da", 0x1F: "\u02dc", 0x7F: None, 0x9F: None, 0xA0: "\u20ac", 0xAD: None}
PDFDOC.update(zip(range(0x80, 0x9F), "\u2022\u2020\u2021\u2026\u2014\u2013\u0192\u2044\u2039\u203a\u2212\u2030"
                                     "\u201e\u201c\u201d\u2018\u2019\u201a\u2122\ufb01\ufb02\u0141\u0152\u0160"
                                     "\u0178\u017d\u0131\u0142\u0153\u0161\u017e"))


# Corpus files whose damage qpdf and pypdf repair differently: the field that differs and why.
KNOWN = {
    "pdf.js/test/pdfs/issue15893_reduced.pdf": (
        "verdict", "two files one after the other, the second encrypted, with its table's offset wrong: qpdf "
                   "rebuilds the table and keeps the first trailer (no encryption), pypdf the last"),
    "pdfium/testing/resources/bug_213.pdf": (
        "PageCount", "a trailer without /Size: qpdf rebuilds the table and finds no catalog, pypdf keeps the "
                     "trailer's /Root"),
    "qpdf/qpdf/qtest/qpdf/issue-99b.pdf": (
        "PageCount", "the catalog is not where the table says: qpdf's rebuilt table has no object 1, pypdf "
                     "finds it"),
}


class Unknown(Exception):
    """pypdf could not resolve what a field comes from; `kind` says why in a few words."""

    def __init__(self, kind, detail=""):
        super().__init__("%s %s" % (kind, detail))
        self.kind = kind


# The Info entry of each field.
INFO_KEYS = {"Title": "/Title", "Subject": "/Subject", "Author": "/Author", "Keywords": "/Keywords",
             "Created": "/CreationDate", "LastSaved": "/ModDate", "Company": "/Company"}


def bounded(text):
    data = text.encode("utf-8", "surrogatepass")
    if len(data) <= MAX_TEXT:
        return text
    return data[:MAX_TEXT].decode("utf-8", "ignore")


def decode_text(raw):
    """A text string's bytes as UTF-8 text: UTF-16BE or UTF-8 by their byte-order marks, else PDFDocEncoding."""
    if raw.startswith(b"\xfe\xff"):
        units = raw[2:]
        kept = bytearray()
        escaped = False
        for i in range(0, len(units) - 1, 2):
            if units[i:i + 2] == b"\x00\x1b":
                escaped = not escaped  # a language escape: the language code between two U+001B is not text
            elif not escaped:
                kept += units[i:i + 2]
        if len(units) % 2:
            kept += units[-1:]
        return kept.decode("utf-16-be", "replace")
    if raw.startswith(b"\xef\xbb\xbf"):
        return raw[3:].decode("utf-8", "replace")
    return "".join(PDFDOC.get(b, chr(b)) or "\ufffd" for b in raw)


def pdf_text(raw):
    """As decode_text, without PDF white space at either end, and ending at a NUL inside."""
    return decode_text(raw).strip(PDF_WHITE).split("\x00", 1)[0]


DATE_RE = re.compile(r"(?:D:)?(\d{4})(?:(\d{2})(?:(\d{2})(?:(\d{2})(?:(\d{2})(?:(\d{2})(?:\.\d+)?)?)?)?)?)?"
                     r"(?:(Z)|([+-])(\d{2})(?:'?(\d{2}))?)?")


def pdf_date(text):
    """A PDF date as "YYYY-MM-DD hh:mm:ss" in UTC when it has a zone (TZ=UTC), NO_DATE when it does not parse."""
    text = text.strip(PDF_WHITE)
    m = DATE_RE.match(text)
    if not m:
        return NO_DATE
    rest = text[m.end():]
    zulu, sign = m.group(7), m.group(8)
    if rest and not (zulu or sign):
        return NO_DATE  # something after the fields that is neither a fraction nor a zone
    y, mo, d, h, mi, s = (int(g) if g else default for g, default in zip(m.groups()[:6], (0, 1, 1, 0, 0, 0)))
    try:
        value = datetime.datetime(y, mo, d, h, mi, s)
    except ValueError:
        return NO_DATE
    hours, minutes = (int(m.group(9)), int(m.group(10) or 0)) if sign else (0, 0)
    if hours > 23 or minutes > 59:
        return NO_DATE
    return utc_text(value, (-1 if sign == "-" else 1) * (hours * 60 + minutes))


def resolve(value):
    try:
        return value.get_object() if value is not None else None
    except Exception as error:
        raise Unknown(type(error).__name__, str(error))


def raw_string(value):
    """The bytes of a string object, None for anything else."""
    import pypdf.generic as generic
    value = resolve(value)
    if isinstance(value, generic.ByteStringObject):
        return bytes(value)
    if isinstance(value, generic.TextStringObject):
        try:
            return value.get_original_bytes()
        except Exception as error:
            raise Unknown(type(error).__name__, str(error))
    return None


def info_texts(reader):
    """Each Info entry the rules read, as decoded text (None when missing, not a string or blank)."""
    import pypdf.generic as generic
    info = resolve(reader.trailer.get("/Info"))
    found = {}
    if not isinstance(info, generic.DictionaryObject):
        return found
    for key in INFO_KEYS.values():
        raw = raw_string(info.get(key))
        text = raw and pdf_text(raw)
        if text:
            found[key] = text
    return found


def xml_text(element):
    return "".join(element.itertext()).strip(" \t\r\n")


def items(element):
    """The values of an XMP property: the rdf:li items of its Bag, Seq or Alt, else its own text."""
    for container in element:
        if container.tag in (RDF + "Bag", RDF + "Seq", RDF + "Alt"):
            return [(li.get(XML_LANG, ""), xml_text(li)) for li in container if li.tag == RDF + "li"]
    return [("", xml_text(element))]


def xmp_properties(data):
    """The first value of each property of the rdf:Descriptions, by name; raises Unknown for XMP xml.etree
    cannot read whole."""
    try:
        root = parse(data)
    except Unparsable as error:
        raise Unknown("not well-formed or with a document type declaration", str(error))
    rdf = root if root.tag == RDF + "RDF" else root.find(".//" + RDF + "RDF")
    found = {}
    for description in (rdf if rdf is not None else []):
        if description.tag != RDF + "Description":
            continue
        for name, value in description.attrib.items():
            found.setdefault(name, [("", value.strip(" \t\r\n"))])
        for child in description:
            found.setdefault(child.tag, items(child))
    return found


def alternative(values):
    for lang, text in values:
        if lang.lower() == "x-default":
            return text
    return values[0][1] if values else ""


def xmp_fields(root):
    stream = resolve(root.get("/Metadata"))
    if stream is None:
        return {}
    try:
        data = stream.get_data()[:MAX_XMP + 1]
    except Exception as error:
        raise Unknown(type(error).__name__, str(error))
    p = xmp_properties(data)
    fields = {}
    if DC + "title" in p:
        fields["Title"] = alternative(p[DC + "title"])
    if DC + "description" in p:
        fields["Subject"] = alternative(p[DC + "description"])
    if DC + "creator" in p:
        fields["Author"] = "; ".join(text for _, text in p[DC + "creator"] if text)
    if PDF + "Keywords" in p:
        fields["Keywords"] = p[PDF + "Keywords"][0][1]
    elif DC + "subject" in p:
        fields["Keywords"] = "; ".join(text for _, text in p[DC + "subject"] if text)
    if XMP + "CreateDate" in p:
        fields["Created"] = xmp_date(p[XMP + "CreateDate"][0][1])
    if XMP + "ModifyDate" in p:
        fields["LastSaved"] = xmp_date(p[XMP + "ModifyDate"][0][1])
    return fields


def page_count(root):
    import pypdf.generic as generic
    if "/Pages" not in root:
        raise Unknown("a catalog without /Pages")  # pypdf's repair took another object for the catalog
    pages = resolve(root.get("/Pages"))
    if pages is None or isinstance(pages, generic.NullObject):
        raise Unknown("a page tree it cannot resolve")
    if not isinstance(pages, generic.DictionaryObject):
        return 0
    if pages.get("/Type") == "/Page":
        return 1
    count = resolve(pages.get("/Count"))
    if isinstance(count, int) and not isinstance(count, bool) and 0 <= count <= MAX_COUNT:
        return int(count)
    return 0


def oracle(path):
    """("needs a password" | "read", fields or None, fields not compared) or ("unreadable", why)."""
    import pypdf
    try:
        reader = pypdf.PdfReader(path, strict=False)
        if reader.is_encrypted:
            encrypt = resolve(reader.trailer.get("/Encrypt"))
            if encrypt.get("/Filter") != "/Standard":
                return ("needs a password", None, {})
            if reader.decrypt("") == pypdf.PasswordType.NOT_DECRYPTED:
                return ("needs a password", None, {})
        root = resolve(reader.trailer.get("/Root"))
        if not isinstance(root, dict):
            return ("unreadable", "no catalog" + (" once decrypted" if reader.is_encrypted else ""))
        fields = {name: "" for name in FIELDS if name != "PageCount"}
        fields.update(Created=NO_DATE, LastSaved=NO_DATE)
    except Exception as error:  # pypdf cannot open, decrypt or follow the file
        return ("unreadable", "%s: %s" % (type(error).__name__, error))
    unknown = {}  # field: why pypdf's reading of it is not compared
    try:
        fields["PageCount"] = page_count(root)
    except Unknown as error:
        if reader.is_encrypted:  # the password matched, but what it decrypts is no document
            return ("unreadable", "no page tree once decrypted (%s)" % error.kind)
        unknown["PageCount"] = "pages: " + error.kind
    try:
        info = info_texts(reader)
    except Unknown as error:
        info = {}
        unknown.update({name: "Info: " + error.kind for name in FIELDS if name != "PageCount"})
    try:
        xmp = xmp_fields(root)
    except Unknown as error:
        xmp = {}
        for name, key in INFO_KEYS.items():
            if name != "Company" and key not in info:
                unknown.setdefault(name, "XMP: " + error.kind)
    except Exception:
        xmp = {}  # no usable catalog: pypdf and qpdf repair differently
    for name in ("Title", "Subject", "Author", "Keywords", "Company"):
        if "/" + name in info:
            fields[name] = bounded(info["/" + name])
        elif name in xmp:
            fields[name] = bounded(xmp[name])
    for name in ("Created", "LastSaved"):
        key = INFO_KEYS[name]
        value = pdf_date(info[key]) if key in info else NO_DATE
        fields[name] = value if value != NO_DATE else xmp.get(name, NO_DATE)
    return ("read", fields, unknown)


class TooSlow(BaseException):
    """Not an Exception, so that pypdf's own handlers of damaged files cannot swallow it."""


def on_alarm(signum, frame):
    raise TooSlow("more than %d s" % ORACLE_SECONDS_PER_FILE)


def serve_oracle(paths):
    """The child's side: one JSON line per path, each reading bounded in time, the process in memory."""
    resource.setrlimit(resource.RLIMIT_AS, (ORACLE_MEMORY_BYTES, ORACLE_MEMORY_BYTES))
    logging.disable(logging.CRITICAL)  # pypdf's warnings about damaged files
    warnings.simplefilter("ignore")
    signal.signal(signal.SIGALRM, on_alarm)
    sys.setrecursionlimit(5000)
    for path in paths:
        signal.alarm(ORACLE_SECONDS_PER_FILE)
        try:
            answer = oracle(path)
        except (TooSlow, MemoryError, RecursionError) as error:
            answer = ("unreadable", "%s: %s" % (type(error).__name__, error))
        signal.alarm(0)
        print(json.dumps([path, answer]), flush=True)


def oracle_readings(paths):
    """pypdf's reading of each path, from child processes; a path that kills its child or keeps it busy
    (in code where the alarm cannot reach it) for twice the bound is unreadable."""
    readings = {}
    remaining = list(paths)
    while remaining:
        child = subprocess.Popen([sys.executable, __file__, "--serve-oracle", *remaining], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        why = None
        while why is None:
            ready, _, _ = select.select([child.stdout], [], [], 2 * ORACLE_SECONDS_PER_FILE)
            line = child.stdout.readline() if ready else None
            if line:
                path, answer = json.loads(line)
                readings[path] = tuple(answer)
            elif line is None:
                why = "pypdf took more than %d s" % (2 * ORACLE_SECONDS_PER_FILE)
            else:
                why = "pypdf's process ended with status %s" % child.wait()
        child.kill()
        child.wait()
        child.stdout.close()
        remaining = [p for p in remaining if p not in readings]
        if remaining:
            readings[remaining.pop(0)] = ("unreadable", why)
    return readings


def main():
    if sys.argv[1:2] == ["--serve-oracle"]:
        serve_oracle(sys.argv[2:])
        return 0
    args = comparison_arguments()
    paths = [p for p in files_under(args.fixtures) if p.endswith(".pdf")]
    if os.path.isdir(args.corpus):
        paths += files_under(args.corpus)
    else:
        print("note: no PDF corpus at %s; fixtures only" % args.corpus)
    answers, failures = run_props(args.cli, paths)
    readings = oracle_readings(paths)
    agreed = collections.Counter()
    compared = collections.Counter()
    with_value = collections.Counter()  # agreements on a value that is not empty, 0 or absent
    notes = collections.defaultdict(list)
    def explained(path, name):
        """True (and noted) when KNOWN explains that this field of this file differs."""
        relative = os.path.relpath(path, args.corpus)
        if KNOWN.get(relative, (None,))[0] != name:
            return False
        notes["explained: " + KNOWN[relative][1]].append(path)
        return True

    for path in paths:
        if path not in answers:
            continue
        ours = answers[path]
        theirs = readings[path]
        if theirs[0] == "unreadable":
            ours_verdict = "an error" if "error" in ours else "read" if ours["qualifies"] else ours["reason"]
            notes["pypdf cannot read, ours: " + ours_verdict].append("%s: %s" % (path, theirs[1]))
            continue
        verdict, fields, unknown = theirs
        if "error" in ours:
            notes["pypdf reads it, we give an error"].append("%s: %s" % (path, ours["error"]))
            continue
        compared["verdict"] += 1
        ours_verdict = "read" if ours["qualifies"] else ours["reason"]
        if ours_verdict != verdict and explained(path, "verdict"):
            continue
        if ours_verdict != verdict or (ours["qualifies"] and ours["format"] != "pdf"):
            failures.append("%s: %s (format %s), pypdf says %s" % (path, ours_verdict, ours.get("format"), verdict))
            continue
        agreed["verdict"] += 1
        if fields is None:
            continue
        for name in OTHER_TEXTS + OTHER_COUNTS + ["LastPrinted"]:
            if ours[name] not in ("", 0, NO_DATE):
                failures.append("%s: %s is %r, a PDF has none" % (path, name, ours[name]))
        for name in FIELDS:
            if name in unknown:
                notes["%s not compared, pypdf could not read its source (%s)" % (name, unknown[name])].append(path)
                continue
            compared[name] += 1
            if ours[name] == fields[name]:
                agreed[name] += 1
                with_value[name] += ours[name] not in ("", 0, NO_DATE)
            elif not explained(path, name):
                failures.append("%s: %s is %r, pypdf's reading gives %r" % (path, name, ours[name], fields[name]))
    print("%d paths; agreement per field:" % len(paths))
    for name in ["verdict"] + FIELDS:
        print("  %-10s %4d of %4d" % (name, agreed[name], compared[name])
              + ("" if name == "verdict" else " (%d of them with a value)" % with_value[name]))
    for kind, lines in sorted(notes.items()):
        print("NOTE %s: %d" % (kind, len(lines)))
        for line in lines:
            print("  " + line)
    if len(notes["pypdf reads it, we give an error"]) > OPEN_DISAGREEMENTS_ALLOWED:
        failures.append("%d files pypdf reads are refused" % len(notes["pypdf reads it, we give an error"]))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
