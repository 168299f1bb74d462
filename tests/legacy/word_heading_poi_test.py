"""ReadWordHeading against Apache POI (HWPF) over the Word files of the fixtures and the shared corpus.

POI gives the paragraphs of the main text (HWPFDocument.getRange()) with their raw text (less the
runs marked deleted) and their style's built-in identifier (sti); the heading rule is applied to
them here, independently: a paragraph whose mark was deleted joined to the next, field
instructions dropped, tab, line and page break as a space, the non-breaking hyphen as '-', other
characters below 0x20 dropped, the text made one clean line of at most 120 characters, then the
first paragraph with text styled as Title (sti 62) among the first 200 with text, else the first.

Files POI cannot read are listed; those it refuses as Word 95 (or older) or as encrypted must give
no heading here either. Skips (exit 77) when java or POI is absent; without the corpus only the
fixtures are compared.
"""
import argparse
import json
import os
import subprocess
import sys

from poi_java import SKIP, documents, poi_java

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from heading_candidate import counts_as_heading  # noqa: E402
from heading_text import heading_text  # noqa: E402

MAX_PARAGRAPHS = 200
TITLE = 62
REFUSED_BY_RULE = ("OldWordFileFormatException", "EncryptedDocumentException")


def visible_text(raw, fields):
    """The characters a reader sees; `fields` (True while in an instruction) carries over paragraphs."""
    out = []
    for c in raw:
        o = ord(c)
        if o == 0x13:
            fields.append(True)
        elif o == 0x14:
            if fields and fields[-1]:
                fields[-1] = False
        elif o == 0x15:
            if fields:
                fields.pop()
        elif any(fields):
            continue
        elif o in (0x09, 0x0B, 0x0C):
            out.append(" ")
        elif o == 0x1E:
            out.append("-")
        elif o >= 0x20:
            out.append(c)
    return "".join(out)


def joined(paragraphs):
    """The paragraphs as they stand once deleted marks are gone: each ends at a mark that remains."""
    text = ""
    for paragraph in paragraphs:
        text += paragraph["text"]
        if text.endswith(("\r", "\x07")):
            yield {"text": text, "sti": paragraph["sti"]}
            text = ""


def expected_heading(paragraphs):
    """The heading, and whether a paragraph styled as Title gave it."""
    first, with_text, fields = "", 0, []
    for paragraph in joined(paragraphs):
        heading = heading_text(visible_text(paragraph["text"], fields))
        if not heading:
            continue
        with_text += 1
        if counts_as_heading(heading):
            if paragraph["sti"] == TITLE:
                return heading, True
            first = first or heading
        if with_text == MAX_PARAGRAPHS:
            break
    return first, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--printer", required=True)
    parser.add_argument("--java-source", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--corpus", required=True)
    args = parser.parse_args()
    java = poi_java()
    if java is None:
        return SKIP
    paths = documents(args.fixtures, args.corpus, (".doc", ".dot"))
    ours = {}
    for line in subprocess.run([args.printer, *paths], capture_output=True, text=True, check=True,
                               timeout=600).stdout.splitlines():
        record = json.loads(line)
        ours[record["path"]] = record
    theirs = {}
    poi = subprocess.run([*java, args.java_source, *paths], capture_output=True, text=True,
                         timeout=900)
    for line in poi.stdout.splitlines():
        record = json.loads(line)
        theirs[record["path"]] = record

    agree, titled, unread, failures = 0, 0, [], []
    for path in paths:
        mine, poi_record = ours.get(path, {}), theirs.get(path, {})
        heading = mine.get("heading")
        if "paragraphs" not in poi_record:
            error = poi_record.get("error", "no answer")
            unread.append((path, error, heading))
            if error.startswith(REFUSED_BY_RULE) and heading != "":
                failures.append((path, "", mine))
            continue
        expected, by_title = expected_heading(poi_record["paragraphs"])
        if heading == expected:
            agree += 1
            titled += by_title
        else:
            failures.append((path, expected, mine))
    print("%d Word files: %d agree with POI (%d by the Title style), %d POI cannot read, %d differ" %
          (len(paths), agree, titled, len(unread), len(failures)))
    for path, error, heading in unread:
        print("  POI cannot read %s (%s); ours: %r" % (path, error[:80], heading))
    for path, expected, mine in failures:
        print("  DIFFERS %s\n    POI:  %r\n    ours: %r" % (path, expected, mine))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
