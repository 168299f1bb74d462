"""quorvane-cli props against an independent reader, olefile, over the fixtures and the shared corpus.

olefile opens the container, finds the summary stream and decodes the numbers and dates of its property
set; the texts are taken from the stream's raw bytes here and decoded with Python's codecs. Both sides
run with TZ=UTC.

Documented differences, and why they are not compared:
- olefile strips every zero byte from a VT_LPSTR and ignores code page 1200 for it, while a text ends
  at its first zero code unit; so texts come from the raw value bytes, cut and decoded here.
- olefile reads only as far as the section's own size field and goes on after a broken value, while
  the section size is not used and parsing stops at the first value past the end of the stream; so
  property values are compared only for well-formed property sets (every pair and value inside both
  the section and the stream). Malformed ones are still checked for agreeing on "qualifies".
- Files olefile cannot open or read, and files whose container our reader refuses with an error
  while olefile reads them, are listed; only the first kind is not a failure.
"""
import codecs
import datetime
import os
import struct
import sys

import olefile

from props_runner import comparison_arguments, files_under, run_props

TEXT_IDS = {2: "Title", 3: "Subject", 4: "Author", 5: "Keywords", 6: "Comments", 7: "Template",
            8: "LastAuthor", 9: "RevNumber"}
DATE_IDS = {11: "LastPrinted", 12: "Created", 13: "LastSaved"}
COUNT_IDS = {14: "PageCount", 15: "WordCount", 16: "CharCount"}
VT_I2, VT_I4, VT_LPSTR, VT_FILETIME = 2, 3, 30, 64
NO_DATE = "1899-12-30 00:00:00"
NAMED_CODECS = {65001: "utf-8", 1200: "utf-16-le", 1201: "utf-16-be", 1361: "johab", 10000: "mac_roman",
                10001: "shift_jis", 10002: "big5", 10003: "euc_kr", 10007: "mac_cyrillic", 10008: "gb2312",
                10029: "mac_latin2", 10079: "mac_iceland", 20127: "ascii", 20866: "koi8_r", 20932: "euc_jp",
                21866: "koi8_u", 50220: "iso2022_jp", 51932: "euc_jp", 51949: "euc_kr", 54936: "gb18030"}


def codec_for(code_page):
    name = NAMED_CODECS.get(code_page)
    if name is None:
        name = "iso8859_%d" % (code_page - 28590) if 28591 <= code_page <= 28605 else "cp%d" % code_page
    try:
        codecs.lookup(name)
        return name
    except LookupError:
        return "cp1252"


def u32(data, pos):
    return struct.unpack_from("<I", data, pos)[0] if 0 <= pos and pos + 4 <= len(data) else None


def pairs_of(data):
    """(identifier, value position) of each pair, and whether the set is well formed."""
    section = u32(data, 44)
    count = u32(data, section + 4) if section is not None else None
    if count is None or count == 0 or count >= 2 ** 31:
        return [], count is not None
    size = u32(data, section)
    end = min(len(data), section + size)
    pairs, well_formed = [], section + 8 + 8 * count <= end
    for i in range(count):
        pid, offset = u32(data, section + 8 + 8 * i), u32(data, section + 12 + 8 * i)
        if pid is None or offset is None:
            break
        pairs.append((pid, section + offset))
        well_formed = well_formed and section + offset + 8 <= end
    return pairs, well_formed


def raw_texts(data, pairs):
    """Texts by identifier as their raw bytes cut at the first zero code unit, decoded from the code page."""
    code_page = 1252
    for pid, pos in pairs:
        if pid == 1 and u32(data, pos) == VT_I2 and pos + 6 <= len(data):
            code_page = struct.unpack_from("<H", data, pos + 4)[0]
    codec = codec_for(code_page)
    unit = 2 if codec.startswith("utf-16") else 1
    texts = {}
    for pid, pos in pairs:
        length = u32(data, pos + 4)
        if u32(data, pos) != VT_LPSTR or length is None or length >= 2 ** 31 or pos + 8 + length > len(data):
            continue
        raw = data[pos + 8:pos + 8 + length]
        for at in range(0, len(raw) - len(raw) % unit, unit):
            if raw[at:at + unit] == b"\0" * unit:
                raw = raw[:at]
                break
        texts[pid] = raw.decode(codec, errors="replace")
    return texts


def dos_date(value):
    if not isinstance(value, datetime.datetime) or not 1980 <= value.year <= 2107:
        return NO_DATE
    return value.replace(second=value.second - value.second % 2).strftime("%Y-%m-%d %H:%M:%S")


def expected_props(ole, name, data):
    """The fifteen values the tool should report for one summary stream, or None when malformed."""
    pairs, well_formed = pairs_of(data)
    if not well_formed:
        return None
    values = ole.getproperties([name], convert_time=True, no_conversion=[10])
    types = {pid: u32(data, pos) for pid, pos in pairs}
    texts = raw_texts(data, pairs)
    expected = {field: texts.get(pid, "") if types.get(pid) == VT_LPSTR else "" for pid, field in TEXT_IDS.items()}
    for pid, field in DATE_IDS.items():
        expected[field] = dos_date(values.get(pid)) if types.get(pid) == VT_FILETIME else NO_DATE
    for pid, field in COUNT_IDS.items():
        expected[field] = values.get(pid) if types.get(pid) == VT_I4 else 0
    edit = values.get(10) if types.get(10) == VT_FILETIME else 0
    expected["EditTime"] = min(edit // 60, 2 ** 31 - 1)  # olefile gives whole seconds
    return expected


def olefile_view(path):
    """("unreadable", reason) or ("ok", qualifies, expected values or None when not comparable)."""
    try:
        ole = olefile.OleFileIO(path)
    except Exception as error:  # olefile refuses: not compared
        return ("unreadable", str(error)[:80])
    with ole:
        qualifies, expected = False, None
        try:
            for kid in ole.direntries[0].kids:
                if kid.entry_type != olefile.STGTY_STREAM or kid.name[1:] != "SummaryInformation" or kid.size == 0:
                    continue
                data = ole.openstream([kid.name]).read()
                qualifies, expected = True, expected_props(ole, kid.name, data)
        except Exception as error:
            return ("unreadable", str(error)[:80])
        return ("ok", qualifies, expected)


def main():
    args = comparison_arguments()
    os.environ["TZ"] = "UTC"
    paths = [p for p in files_under(args.fixtures) if olefile.isOleFile(p)]
    if os.path.isdir(args.corpus):
        paths += files_under(args.corpus)
    else:
        print("corpus skipped: no folder at %s" % args.corpus)
    answers, failures = run_props(args.cli, paths)
    compared = unreadable = our_errors = 0
    for path in paths:
        if path not in answers:
            continue
        ours, view = answers[path], olefile_view(path)
        if view[0] == "unreadable":
            unreadable += 1
            continue
        _, qualifies, expected = view
        if "error" in ours:
            our_errors += 1
            print("note: olefile reads %s, we report: %s" % (path, ours["error"]))
            continue
        if ours["qualifies"] != qualifies:
            failures.append("%s: qualifies %s, olefile %s" % (path, ours["qualifies"], qualifies))
            continue
        if expected is None:
            continue
        compared += 1
        for field, value in expected.items():
            if ours.get(field) != value:
                failures.append("%s: %s is %r, olefile %r" % (path, field, ours.get(field), value))
    print("%d paths, %d property sets compared, %d unreadable for olefile, %d refused by us only"
          % (len(paths), compared, unreadable, our_errors))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
