#!/usr/bin/env bash
# Writes the scanned-page fixtures of tests/data (see tests/data/README.md): each flat source
# scan-letter-*.fodt beside this script made a PDF by LibreOffice, its page 1 rendered to a gray
# picture at 200 dpi by pdftoppm, and that picture alone wrapped as a PDF by img2pdf, as a scanner
# would write it: no text layer.     tests/fixture-producers/make-scan-fixtures.sh tests/data
# Needs LibreOffice, poppler-utils and img2pdf; they are not needed to build or test the project.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for source in "$here"/scan-letter-*.fodt; do
  name="$(basename "$source" .fodt)"
  soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf --outdir "$work" "$source" >/dev/null
  pdftoppm -r 200 -gray -singlefile -png "$work/$name.pdf" "$work/$name"
  img2pdf --producer "" --creationdate "2027-01-04T00:00:00Z" --moddate "2027-01-04T00:00:00Z" \
    -o "$out/$name.pdf" "$work/$name.png"
done
