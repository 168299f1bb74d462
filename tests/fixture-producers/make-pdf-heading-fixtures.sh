#!/usr/bin/env bash
# Writes the Ghostscript fixtures gs-heading-*.pdf of tests/data (see tests/data/README.md) from the
# PostScript pages in pdf-heading/:   tests/fixture-producers/make-pdf-heading-fixtures.sh tests/data
# Needs Ghostscript (apt-get install ghostscript); it is not needed to build or test the project.
set -euo pipefail
here="$(cd "$(dirname "$0")/pdf-heading" && pwd)"
out="$(cd "$1" && pwd)"
for page in "$here"/*.ps; do
  name="$(basename "$page" .ps)"
  [ "$name" = prologue ] && continue
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sPAPERSIZE=letter -dAutoRotatePages=/PageByPage \
     -sOutputFile="$out/gs-heading-$name.pdf" "$here/prologue.ps" "$page"
done
# qpdf (apt-get install qpdf): copies of the two-line title encrypted with AES-256, one that opens
# with the empty user password (an owner password only) and one that needs its user password; and
# the form with the endless field tree, whose cross-reference table qpdf writes.
qpdf --encrypt "" owner 256 -- "$out/gs-heading-two-line.pdf" "$out/qpdf-heading-owner-only.pdf"
qpdf --encrypt user owner 256 -- "$out/gs-heading-two-line.pdf" "$out/qpdf-heading-user-password.pdf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/field-tree.sh" > "$work/field-tree.pdf"
qpdf --object-streams=disable "$work/field-tree.pdf" "$out/qpdf-heading-field-tree.pdf" || [ $? -eq 3 ]  # 3: repaired
