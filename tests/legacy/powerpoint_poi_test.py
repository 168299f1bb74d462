#!/usr/bin/env python3
"""The heading of .ppt files against Apache POI (HSLF), over the fixtures and the shared corpus.

POI's side, from tests/legacy/PoiFirstSlideText.java: the first slide's title (getTitle: the first
text of type Title or CenterTitle) and the texts of its text shapes in drawing order, groups walked
into. The heading expected is that title as one line (tests/support/heading_text.py); without a
title, or with an empty one, the first text shape whose line is not empty; else "".

Files POI cannot read are listed, not compared: encrypted ones and PowerPoint 95 ones (for both our
heading must be ""), and broken files POI stops on with an error of its own. Every other
disagreement fails the test. (Where a slide's drawing and its slide-list entry hold different
titles, POI takes the list's and we the drawing's; no file of the corpus does.)

Exit status 77 (skipped) when java or POI's jars are absent.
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

REFUSED = ("EncryptedPowerPointFileException", "OldPowerPointFormatException")


def expected_heading(poi):
    title = heading_text(poi["title"] or "")
    if counts_as_heading(title):
        return title
    for text in poi["texts"]:
        if counts_as_heading(heading_text(text)):
            return heading_text(text)
    return ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--printer", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--corpus", required=True)
    args = parser.parse_args()
    java = poi_java()
    if java is None:
        return SKIP
    paths = documents(args.fixtures, args.corpus, (".ppt", ".pps", ".pot"))
    oracle = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PoiFirstSlideText.java")
    poi_out = subprocess.run(java + [oracle] + paths, capture_output=True, text=True,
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
