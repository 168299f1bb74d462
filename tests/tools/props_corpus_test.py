"""quorvane-cli props over every file of the shared corpus: no crash, no hang, one answer per path."""
import argparse
import collections
import os
import sys

from props_runner import SKIP, files_under, run_props


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--corpus", required=True)
    args = parser.parse_args()
    if not os.path.isdir(args.corpus):
        print("skipped: no corpus at %s" % args.corpus)
        return SKIP
    paths = files_under(args.corpus)
    answers, failures = run_props(args.cli, paths)
    kinds = collections.Counter(
        "error" if "error" in a else "qualifies" if a["qualifies"] else "refused" for a in answers.values())
    print("%d files: %s" % (len(paths), dict(kinds)))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
