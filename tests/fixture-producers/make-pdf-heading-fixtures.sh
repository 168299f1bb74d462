#!/usr/bin/env bash
# Writes the PDF heading fixtures of tests/data (see tests/data/README.md): gs-heading-*.pdf from
# the PostScript pages in pdf-heading/, qpdf-heading-*.pdf from one of them and from what
# pdf-heading/branching.sh prints:   tests/fixture-producers/make-pdf-heading-fixtures.sh tests/data
# Needs Ghostscript and qpdf (apt-get install ghostscript qpdf); they are not needed to build or test
# the project.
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
# the form with the endless field tree and the pages of nested forms, whose cross-reference tables
# qpdf writes.
qpdf --encrypt "" owner 256 -- "$out/gs-heading-two-line.pdf" "$out/qpdf-heading-owner-only.pdf"
qpdf --encrypt user owner 256 -- "$out/gs-heading-two-line.pdf" "$out/qpdf-heading-user-password.pdf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
branching() {  # branching KIND DEPTH NAME
  "$here/branching.sh" "$1" "$2" > "$work/branching.pdf"
  qpdf --object-streams=disable "$work/branching.pdf" "$out/$3" || [ $? -eq 3 ]  # 3: repaired
}
branching fields 40 qpdf-heading-field-tree.pdf
branching forms 12 qpdf-heading-nested-forms-12.pdf
branching forms 24 qpdf-heading-nested-forms-24.pdf
