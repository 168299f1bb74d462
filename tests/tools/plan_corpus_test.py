"""quorvane-cli plan with "Title|Heading" and --number-when-taken over a folder of copies of the three
shared corpora: every name says something (no value twice, no placeholder, no producer string, no
file name), and a number stands only on a name that is taken. Prints how many documents got their
name from the Title, how many fell back to the Heading, and the values passed over most often.

The placeholder check is written here again from the rules users were promised, not taken from the
program's table, so a value the program lets through by mistake shows."""
import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
CORPORA = ("corpus", "corpus-packages", "corpus-pdf")
TIMEOUT = 1200

EXTENSIONS = ("doc docx docm dot dotx rtf odt ott odp ods pdf ps eps dvi tex indd indb qxd qxp pages key numbers "
              "ppt pptx pps ppsx xls xlsx xlsm csv wpd wps txt htm html xml png jpg tif tiff").split()
PLACEHOLDER = re.compile(
    r"(untitled( document)?|document\s?\d*|presentation|powerpoint[ -]pr[äe]sentation|présentation powerpoint|"
    r"presentación de powerpoint|presentazione di powerpoint|(slide|folie|diapositive|diapositiva|dia) ?\d+|"
    r"no slide title|presentation title|click to edit master title style|title|heading \d+|book\d+|sheet\d+|"
    r"ohne titel|sans titre|sin título|senza titolo|sem título|naamloos|\[.*\])", re.IGNORECASE)
ADDRESS = re.compile(r"^([a-z][a-z0-9+.-]*://|www\.|doi:|10\.\d{4,}/|file:|/|[a-z]:[\\/])|^\S+@\S+\.\S+$",
                     re.IGNORECASE)
PRODUCER = re.compile(r"^microsoft (word|powerpoint|excel) [-–] ", re.IGNORECASE)


def shared_folder(project):
    for candidate in (os.path.join(project, "..", "shared"), os.path.join(project, "..", "..", "shared")):
        if all(os.path.isdir(os.path.join(candidate, corpus)) for corpus in CORPORA):
            return candidate
    return None


def what_is_wrong_with(value):
    """Why a value that named a document should not have; None when it may."""
    if PLACEHOLDER.fullmatch(value.strip()):
        return "placeholder"
    if PRODUCER.match(value):
        return "producer string"
    if ADDRESS.search(value):
        return "address or path"
    if "." in value and value.rsplit(".", 1)[1].lower() in EXTENSIONS:
        return "file name"
    if not any(c.isalnum() for c in value):
        return "no letter or digit"
    if any(0xE000 <= ord(c) <= 0xF8FF or ord(c) >= 0xF0000 for c in value):
        return "private-use character"
    return None


def in_name(value):
    """The value as a name holds it: the characters no file name may hold become _, no dot leads."""
    return re.sub(r'[\\/:*"?<>|]', "_", value).lstrip(".")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--project", required=True)
    parser.add_argument("--windows", action="store_true",
                        help="the CLI is a Windows program: names that differ in case alone are one, and its "
                             "folders are spelled with backslashes")
    args = parser.parse_args()
    key = (lambda name: name.lower()) if args.windows else (lambda name: name)
    here = (lambda folder: folder.replace("\\", "/")) if args.windows else (lambda folder: folder)
    shared = shared_folder(args.project)
    if not shared:
        print("skipped: the shared corpora are not beside %s" % args.project)
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for corpus in CORPORA:
            shutil.copytree(os.path.join(shared, corpus), os.path.join(folder, corpus), symlinks=True)
        done = subprocess.run([args.cli, "plan", "-r", "--keep-going", "--json", "--field", "Title|Heading",
                               "--number-when-taken", folder], capture_output=True, timeout=TIMEOUT,
                              env=dict(os.environ, TZ="UTC"))
        if done.returncode not in (0, 2):
            print("FAIL exit status %d: %s" % (done.returncode, done.stderr.decode(errors="replace")[-500:]))
            return 1
        rows = [json.loads(line) for line in done.stdout.decode("utf-8", "surrogateescape").splitlines()]
        planned = collections.Counter((row["folder"], key(row["new"])) for row in rows)
        leaving = {(row["folder"], row["original"]) for row in rows}
        sources = collections.Counter()
        passed = collections.Counter()
        numbered = 0
        for row in rows:
            where = os.path.join(row["folder"], row["original"])
            (part,) = row["parts"]
            sources[part["field"] or "none"] += 1
            for value in row["passed"]:
                if value["reason"] != "empty":
                    passed[value["value"]] += 1
            stem, extension = os.path.splitext(row["new"])
            if part["field"]:
                wrong = what_is_wrong_with(part["value"])
                if wrong:
                    failures.append("%s: named by a %s: %r" % (where, wrong, part["value"]))
                shown = in_name(part["value"])
                if shown and stem.count(shown) > 1:
                    failures.append("%s: %r repeats its value" % (where, row["new"]))
                base = shown
            else:
                base = "A New Filename"
            if stem == base or not stem.startswith(base[:200]):
                continue  # unnumbered (or cut to 255 bytes, where the check below cannot see the base)
            match = re.fullmatch(r"(.*)_(\d+)", stem)
            if not match:
                failures.append("%s: %r is neither its value nor its value numbered" % (where, row["new"]))
                continue
            numbered += 1
            unnumbered = match.group(1) + extension
            names = {key(name) for name in os.listdir(here(row["folder"]))}
            on_disk = key(unnumbered) in names and key(unnumbered) != key(row["original"])
            if int(match.group(2)) < 2 or not (on_disk or planned[(row["folder"], key(unnumbered))] > 0):
                failures.append("%s: %r is numbered though %r is not taken" % (where, row["new"], unnumbered))
        duplicates = [name for name, count in planned.items() if count > 1]
        failures.extend("%s%s: planned for %d rows" % (folder_, name, planned[(folder_, name)])
                        for folder_, name in duplicates)
    print("%d qualifying documents: %d named by their Title, %d fell back to their Heading, %d by neither; "
          "%d numbered because their name was taken" % (len(rows), sources["Title"], sources["Heading"],
                                                        sources["none"], numbered))
    print("values passed over most often:")
    for value, count in passed.most_common(15):
        print("  %4d  %r" % (count, value))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
