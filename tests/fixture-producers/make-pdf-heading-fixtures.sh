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
