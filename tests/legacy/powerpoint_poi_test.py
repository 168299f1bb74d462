#!/usr/bin/env python3
"""The heading of .ppt files against Apache POI (HSLF), over the fixtures and the shared corpus.

POI's side, from tests/legacy/PoiFirstSlideText.java: the first slide's title (getTitle: the first
text of type Title or CenterTitle) and the texts of its text shapes in drawing order, groups walked
into. The heading expected is the title made one line as HeadingText makes it; without a title
(or an empty one), the first text shape whose line is not empty; else "".

Documented differences, reported and not failures:
- Files POI cannot read: encrypted ones, PowerPoint 95 ones (both must give ""), and files POI
  stops on with an error of its own (a broken one it fails on while our reader takes what it can).
- POI takes a title kept in the slide list before one in the slide's drawing; we take the drawing's
  first. The two differ only when both hold a different title.
Every other disagreement fails the test.

Exit status 77 (skipped) when java or POI's jars are absent.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

POI_JARS = ["poi.jar", "poi-scratchpad.jar", "commons-collections4.jar", "commons-math3.jar", "commons-codec.jar"]
JAVA_DIR = "/usr/share/java"
MAX_HEADING = 120
LIGATURES = {0xFB00: "ff", 0xFB01: "fi", 0xFB02: "fl", 0xFB03: "ffi", 0xFB04: "ffl", 0xFB05: "st", 0xFB06: "st"}
REFUSED = ("EncryptedPowerPointFileException", "OldPowerPointFormatException")


def is_space_or_control(code):
    return (code <= 0x20 or 0x7F <= code <= 0xA0 or code == 0x1680 or 0x2000 <= code <= 0x200A
            or code in (0x2028, 0x2029, 0x202F, 0x205F, 0x3000))


def heading_text(text):
    """The text as one line of at most 120 characters, cut after a whole word."""
    line, pending = [], False
    for char in text:
        code = ord(char)
        if is_space_or_control(code):
            pending = bool(line)
            continue
        if code == 0xAD or 0x200B <= code <= 0x200D or code in (0x2060, 0xFEFF):
            continue
        if pending:
            line.append(" ")
        pending = False
        line.extend(LIGATURES.get(code, char))
    if len(line) > MAX_HEADING:
        cut = MAX_HEADING
        if line[cut] != " ":
            space = "".join(line[:cut]).rfind(" ")
            cut = space if space > 0 else cut
        line = line[:cut]
    return "".join(line)


def expected_heading(poi):
    title = heading_text(poi["title"] or "")
    if title:
        return title
    for text in poi["texts"]:
        if heading_text(text):
            return heading_text(text)
    return ""


def presentations(folder):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.join(root, n) for n in names if n.lower().endswith((".ppt", ".pps", ".pot"))]
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--printer", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--corpus", required=True)
    args = parser.parse_args()
    java = shutil.which("java")
    jars = [os.path.join(JAVA_DIR, jar) for jar in POI_JARS]
    if java is None or not all(os.path.exists(jar) for jar in jars):
        print("skipped: java or Apache POI (libapache-poi-java) is not installed")
        return 77
    paths = presentations(args.fixtures)
    if os.path.isdir(args.corpus):
        paths += presentations(args.corpus)
    else:
        print(f"the corpus {args.corpus} is absent: the fixtures only")
    oracle = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PoiFirstSlideText.java")
    poi_out = subprocess.run([java, "-cp", ":".join(jars), oracle] + paths, capture_output=True, text=True,
                             check=True).stdout
    poi = {line["path"]: line for line in map(json.loads, poi_out.splitlines())}
    ours_out = subprocess.run([args.printer] + paths, capture_output=True, check=True).stdout.decode("utf-8")
    ours = dict(line.split("\t", 1) for line in ours_out.splitlines())

    agree, unread, failures = 0, [], []
    for path in paths:
        mine = ours[path]
        if "error" in poi[path]:
            unread.append(f"  {path}: POI: {poi[path]['error'][:100]}; ours: {mine!r}")
            if poi[path]["error"].startswith(REFUSED) and mine != "":
                failures.append(f"  {path}: a file POI refuses as encrypted or too old gives {mine!r}")
            continue
        expected = expected_heading(poi[path])
        if mine == expected:
            agree += 1
        else:
            failures.append(f"  {path}:\n    POI:  {expected!r}\n    ours: {mine!r}")
    print(f"{agree} of {len(paths) - len(unread)} presentations POI reads agree")
    if unread:
        print(f"{len(unread)} that POI cannot read:\n" + "\n".join(unread))
    if failures:
        print(f"{len(failures)} disagreements:\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
