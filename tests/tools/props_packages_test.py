"""quorvane-cli props over OOXML and OpenDocument packages against an independent reading with Python's
standard zipfile and xml.etree, over the package fixtures and the shared package corpus. Both sides run
with TZ=UTC, so a date written with a zone is compared in UTC.

Documented differences, and why they are not compared:
- A part that xml.etree cannot parse whole (not well-formed, or with a document type declaration, which
  our reader refuses while xml.etree expands internal entities) is compared only for "qualifies" and
  "format": our reader keeps what was complete before the fault.
- Files zipfile cannot open, or whose properties parts it cannot read, are only listed. Files zipfile
  reads but our reader refuses with an error are listed too (libzip checks local headers against the
  central directory, which zipfile does not); they fail the test only when more than a few do.
"""
import datetime
import os
import re
import sys
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

from props_runner import SKIP, comparison_arguments, files_under, run_props

DC = "{http://purl.org/dc/elements/1.1/}"
DCTERMS = "{http://purl.org/dc/terms/}"
CP = "{http://schemas.openxmlformats.org/package/2006/metadata/core-properties}"
APP = "{http://schemas.openxmlformats.org/officeDocument/2006/extended-properties}"
STRICT_APP = "{http://purl.oclc.org/ooxml/officeDocument/extendedProperties}"
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
MANIFEST = "{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}"
META = "{urn:oasis:names:tc:opendocument:xmlns:meta:1.0}"
XLINK = "{http://www.w3.org/1999/xlink}"
CONTENT_TYPES = "{http://schemas.openxmlformats.org/package/2006/content-types}"
ODF_MIMETYPE = b"application/vnd.oasis.opendocument."
# A package without a properties part still holds a document a reader opens when its OpenDocument
# mimetype is one of these kinds (or their templates) and it has content.xml, or when its OOXML
# main part's content type is a "....main+xml" of these families.
ODF_DOCUMENT_KINDS = (b"text", b"presentation", b"spreadsheet", b"graphics")
OOXML_DOCUMENT_FAMILIES = tuple("application/vnd." + f for f in (
    "openxmlformats-officedocument.wordprocessingml.", "openxmlformats-officedocument.presentationml.",
    "openxmlformats-officedocument.spreadsheetml.", "ms-word.", "ms-powerpoint.", "ms-excel."))
USUAL_MAIN_PARTS = ("word/document.xml", "ppt/presentation.xml", "xl/workbook.xml")
NO_DATE = "1899-12-30 00:00:00"
MAX_PART = 4 * 1024 * 1024
MAX_TEXT = 64 * 1024
# Files the two readers may disagree about being damaged (see above) before the test fails.
DAMAGE_DISAGREEMENTS_ALLOWED = 10

TEXTS = ["Title", "Subject", "Author", "Keywords", "Comments", "Template", "LastAuthor", "RevNumber",
         "Category", "Manager", "Company"]
COUNTS = ["EditTime", "PageCount", "WordCount", "CharCount"]
DATES = ["LastPrinted", "Created", "LastSaved"]


class Unparsable(Exception):
    pass


def parse(data):
    if b"<!DOCTYPE" in data:
        raise Unparsable("document type declaration")
    try:
        return ET.fromstring(data)
    except ET.ParseError as error:
        raise Unparsable(str(error))


def count(text):
    text = (text or "").strip(" \t\r\n")
    return int(text) if re.fullmatch(r"[0-9]+", text) and int(text) <= 2147483647 else 0


DATE_RE = re.compile(r"(\d{4})(?:-(\d{2})(?:-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?"
                     r"(Z|[+-]\d{2}:\d{2})?)?)?$")


def date(text):
    m = DATE_RE.match((text or "").strip(" \t\r\n"))
    if not m or (m.group(7) and m.group(3) is None):
        return NO_DATE
    y, mo, d, h, mi, s = (int(g) if g else default for g, default in zip(m.groups()[:6], (0, 1, 1, 0, 0, 0)))
    if (y, mo, d, h, mi, s) == (1601, 1, 1, 0, 0, 0) or y < 1601:
        return NO_DATE
    try:
        value = datetime.datetime(y, mo, d, h, mi, s)
    except ValueError:
        return NO_DATE
    zone = m.group(7)
    if zone and zone != "Z":
        if int(zone[1:3]) > 23 or int(zone[4:6]) > 59:
            return NO_DATE
        return utc_text(value, (1 if zone[0] == "+" else -1) * (int(zone[1:3]) * 60 + int(zone[4:6])))
    return utc_text(value, 0)


def utc_text(value, east_minutes):
    """A time written in a zone `east_minutes` east of UTC, as "YYYY-MM-DD hh:mm:ss" in UTC (the tests run with
    TZ=UTC); NO_DATE when that falls outside 1601..9999."""
    try:
        value -= datetime.timedelta(minutes=east_minutes)
    except OverflowError:
        return NO_DATE
    if not 1601 <= value.year <= 9999:
        return NO_DATE
    return value.strftime("%Y-%m-%d %H:%M:%S").rjust(19, "0")


def duration_minutes(text):
    m = re.fullmatch(r"P(?:(\d+)Y)?(?:(\d+)M)?(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)(?:\.\d+)?S)?)?",
                     (text or "").strip(" \t\r\n"))
    if not m or text.strip().endswith(("P", "T")):
        return 0
    y, mo, w, d, h, mi, s = (int(g or 0) for g in m.groups())
    seconds = (((y * 365 + mo * 30 + w * 7 + d) * 24 + h) * 60 + mi) * 60 + s
    return min(seconds // 60, 2147483647)


def whole_text(element):
    return "".join(element.itertext())[:MAX_TEXT]


def first_children(root):
    """The first child of each name, and every child in order."""
    first = {}
    for child in root:
        first.setdefault(child.tag, child)
    return first


def empty_fields():
    fields = {name: "" for name in TEXTS}
    fields.update({name: 0 for name in COUNTS})
    fields.update({name: NO_DATE for name in DATES})
    return fields


def relationship_target(rels, suffixes):
    for rel in rels:
        if rel.tag != RELS + "Relationship" or rel.get("TargetMode") == "External":
            continue
        if any(rel.get("Type", "").endswith(s) for s in suffixes):
            return rel.get("Target", "").lstrip("/")
    return None


def read_part(zf, name):
    """The part's bytes, None when the zip has no entry of that name."""
    if name not in zf.namelist():
        return None
    with zf.open(name) as part:
        data = part.read(MAX_PART + 1)
    if len(data) > MAX_PART:
        raise zipfile.BadZipFile("part too large")
    return data


def ooxml_fields(core, app):
    fields = empty_fields()
    c = first_children(parse(core))
    for tag, name in [(DC + "title", "Title"), (DC + "subject", "Subject"), (DC + "creator", "Author"),
                      (CP + "keywords", "Keywords"), (DC + "description", "Comments"),
                      (CP + "lastModifiedBy", "LastAuthor"), (CP + "revision", "RevNumber"),
                      (CP + "category", "Category")]:
        if tag in c:
            fields[name] = whole_text(c[tag])
    for tag, name in [(CP + "lastPrinted", "LastPrinted"), (DCTERMS + "created", "Created"),
                      (DCTERMS + "modified", "LastSaved")]:
        if tag in c:
            fields[name] = date(whole_text(c[tag]))
    if app is not None:
        a = first_children(parse(app))
        for ns in (APP, STRICT_APP):
            for tag, name in [("Template", "Template"), ("Manager", "Manager"), ("Company", "Company")]:
                if ns + tag in a and not fields[name]:
                    fields[name] = whole_text(a[ns + tag])
            for tag, name in [("TotalTime", "EditTime"), ("Words", "WordCount"), ("Characters", "CharCount")]:
                if ns + tag in a:
                    fields[name] = count(whole_text(a[ns + tag]))
        pages = a.get(APP + "Pages", a.get(STRICT_APP + "Pages"))
        slides = a.get(APP + "Slides", a.get(STRICT_APP + "Slides"))
        fields["PageCount"] = count(whole_text(pages)) if pages is not None else (
            count(whole_text(slides)) if slides is not None else 0)
    return fields


def odf_fields(meta):
    fields = empty_fields()
    if meta is None:
        return fields
    c = first_children(meta)
    for tag, name in [(DC + "title", "Title"), (DC + "subject", "Subject"), (META + "initial-creator", "Author"),
                      (DC + "description", "Comments"), (DC + "creator", "LastAuthor"),
                      (META + "editing-cycles", "RevNumber")]:
        if tag in c:
            fields[name] = whole_text(c[tag])
    fields["Keywords"] = ", ".join(t for t in (whole_text(k) for k in meta if k.tag == META + "keyword") if t)
    if META + "template" in c:
        t = c[META + "template"]
        fields["Template"] = t.get(XLINK + "title") or urllib.parse.unquote(
            t.get(XLINK + "href", "").rsplit("/", 1)[-1], errors="surrogateescape")
    if META + "editing-duration" in c:
        fields["EditTime"] = duration_minutes(whole_text(c[META + "editing-duration"]))
    for tag, name in [(META + "print-date", "LastPrinted"), (META + "creation-date", "Created"),
                      (DC + "date", "LastSaved")]:
        if tag in c:
            fields[name] = date(whole_text(c[tag]))
    if META + "document-statistic" in c:
        s = c[META + "document-statistic"]
        fields["PageCount"] = count(s.get(META + "page-count"))
        fields["WordCount"] = count(s.get(META + "word-count"))
        fields["CharCount"] = count(s.get(META + "character-count"))
    return fields


def meta_encrypted(manifest):
    """Whether the manifest gives encryption data for meta.xml (an OpenDocument file with a password)."""
    if not manifest:
        return False
    try:
        root = parse(manifest)
    except Unparsable:
        return False
    for entry in root.iter(MANIFEST + "file-entry"):
        if entry.get(MANIFEST + "full-path") == "meta.xml" and entry.find(MANIFEST + "encryption-data") is not None:
            return True
    return False


def content_type(zf, part):
    """The content type [Content_Types].xml gives the part: its Override (names compared without
    regard to ASCII case), else the Default of its extension."""
    data = read_part(zf, "[Content_Types].xml")
    if not data:
        return ""
    try:
        root = parse(data)
    except Unparsable:
        return ""
    by_default = ""
    extension = part.rsplit(".", 1)[-1].lower() if "." in part else ""
    for entry in root:
        if entry.tag == CONTENT_TYPES + "Override" and entry.get("PartName", "").lstrip("/").lower() == part.lower():
            return entry.get("ContentType", "")
        if entry.tag == CONTENT_TYPES + "Default" and entry.get("Extension", "").lower() == extension:
            by_default = by_default or entry.get("ContentType", "")
    return by_default


def format_without_properties(zf, rels_root):
    """"odf" or "ooxml" for a package without a properties part that holds a document, else None."""
    names = set(zf.namelist())
    mimetype = read_part(zf, "mimetype") if "mimetype" in names else None
    if mimetype is not None and mimetype.startswith(ODF_MIMETYPE):
        kind = mimetype[len(ODF_MIMETYPE):]
        return "odf" if kind.startswith(ODF_DOCUMENT_KINDS) and "content.xml" in names else None
    main = relationship_target(rels_root, ["/officeDocument"]) if rels_root is not None else None
    main = main or next((p for p in USUAL_MAIN_PARTS if p in names), None)
    if main is None or main not in names:
        return None
    kind = content_type(zf, main)
    return "ooxml" if kind.endswith(".main+xml") and kind.startswith(OOXML_DOCUMENT_FAMILIES) else None


def oracle_zip(path):
    """("qualifies", format, fields or None) as zipfile and xml.etree read the package, or "needs a
    password" for an OpenDocument package whose meta.xml is encrypted."""
    with zipfile.ZipFile(path) as zf:
        rels = read_part(zf, "_rels/.rels")
        core_name = "docProps/core.xml"
        app_name = "docProps/app.xml"
        root = None
        if rels is not None:
            try:
                root = parse(rels)
                core_name = relationship_target(root, ["/metadata/core-properties"]) or core_name
                app_name = relationship_target(root, ["/extended-properties", "/extendedProperties"]) or app_name
            except Unparsable:
                pass  # a broken relationships part names no part: the defaults hold
        core = read_part(zf, core_name)
        if core:
            app = read_part(zf, app_name)
            try:
                return True, "ooxml", ooxml_fields(core, app)
            except Unparsable:
                return True, "ooxml", None
        meta = read_part(zf, "meta.xml")
        if meta and meta_encrypted(read_part(zf, "META-INF/manifest.xml")):
            return "needs a password"
        if meta:
            try:
                root = parse(meta)
            except Unparsable:
                return True, "odf", None
            office_meta = root.find(OFFICE + "meta") if root.tag == OFFICE + "document-meta" else None
            return True, "odf", odf_fields(office_meta)
        fmt = format_without_properties(zf, root)
        return (True, fmt, empty_fields()) if fmt else (False, None, None)


def oracle_flat(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        root = parse(data)
    except Unparsable:
        return None  # our reader stops at the end of office:meta, xml.etree needs the whole file
    if root.tag != OFFICE + "document":
        return False, None, None
    meta = root.find(OFFICE + "meta")  # a flat document without it has empty properties
    return True, "flat-odf", odf_fields(meta) if meta is not None else empty_fields()


def oracle(path):
    with open(path, "rb") as f:
        head = f.read(8)
    if head.startswith(b"\xd0\xcf\x11\xe0"):
        return "skip"
    if head.startswith(b"PK\x03\x04"):
        try:
            return oracle_zip(path)
        except Exception as error:  # zipfile refuses the container or a part
            return ("damaged", str(error))
    return oracle_flat(path) or "skip"


def main():
    args = comparison_arguments()
    paths = [p for p in files_under(args.fixtures) if p.endswith((".docx", ".xlsx", ".pptx", ".odt", ".ods",
                                                                  ".odp", ".fodt"))]
    if os.path.isdir(args.corpus):
        paths += files_under(args.corpus)
    else:
        print("note: no package corpus at %s; fixtures only" % args.corpus)
    answers, failures = run_props(args.cli, paths)
    compared = agreed_damage = values_compared = 0
    disagreements = []
    for path in paths:
        if path not in answers:
            continue
        ours, theirs = answers[path], oracle(path)
        if theirs == "skip":
            continue
        if isinstance(theirs, tuple) and theirs[0] == "damaged":
            agreed_damage += "error" in ours
            continue
        if "error" in ours:
            disagreements.append("%s: zipfile reads it, we say %s" % (path, ours["error"]))
            continue
        if theirs == "needs a password":
            compared += 1
            if ours.get("reason") != theirs:
                failures.append("%s: %s, expected the reason %r" % (path, ours, theirs))
            continue
        qualifies, fmt, fields = theirs
        compared += 1
        if ours["qualifies"] != qualifies or (qualifies and ours["format"] != fmt):
            failures.append("%s: qualifies/format %s/%s, expected %s/%s" % (
                path, ours["qualifies"], ours.get("format"), qualifies, fmt))
            continue
        values_compared += fields is not None
        for name, value in (fields or {}).items():
            if ours[name] != value:
                failures.append("%s: %s is %r, expected %r" % (path, name, ours[name], value))
    print("%d files compared (%d with every value), %d damaged for both, %d disagreements on damage" % (
        compared, values_compared, agreed_damage, len(disagreements)))
    for line in disagreements:
        print("NOTE", line)
    if len(disagreements) > DAMAGE_DISAGREEMENTS_ALLOWED:
        failures.append("%d files zipfile reads are refused" % len(disagreements))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
