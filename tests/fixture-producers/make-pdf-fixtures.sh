#!/usr/bin/env bash
# Writes the PDF fixtures of tests/data (see tests/data/README.md) from the sources beside this
# script:   tests/fixture-producers/make-pdf-fixtures.sh tests/data
# Needs LibreOffice Writer, Ghostscript and the qpdf command (apt-get install
# libreoffice-writer-nogui ghostscript qpdf); none of them is needed to build or test the project.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# LibreOffice with a profile of its own, so that a running instance is neither used nor disturbed.
lo_pdf() {  # lo_pdf FILTER NAME
  cp "$here/lo-source.fodt" "$work/$2.fodt"
  soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$1" --outdir "$work/out" \
    "$work/$2.fodt" >/dev/null 2>&1
  cp "$work/out/$2.pdf" "$out/"
}
lo_pdf pdf lo-writer
# PDF/A-2b: LibreOffice then writes XMP metadata beside the document information.
lo_pdf 'pdf:writer_pdf_Export:{"SelectPdfVersion":{"type":"long","value":"2"}}' lo-writer-pdfa

# The PDF/A file without its document information: qpdf's JSON of the file, the trailer's /Info
# taken out, written back by qpdf. The XMP metadata is then all the file has.
qpdf --json-output=2 "$out/lo-writer-pdfa.pdf" "$work/pdfa.json"
python3 - "$work/pdfa.json" <<'PY'
import json, sys
path = sys.argv[1]
document = json.load(open(path))
objects = document["qpdf"][1]
info = objects["trailer"]["value"].pop("/Info")
objects.pop("obj:" + info)
json.dump(document, open(path, "w"))
PY
qpdf --json-input "$work/pdfa.json" "$out/lo-writer-xmp-only.pdf"

gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="$out/gs-docinfo.pdf" "$here/gs-docinfo.ps"

# qpdf's copies of the Ghostscript file. Ghostscript 10.00's table lists an unused object at another
# object's offset, which qpdf reports and drops (exit status 3: done with warnings).
copy() {  # copy NAME QPDF-OPTIONS...
  local name="$1"
  shift
  qpdf "$@" "$out/gs-docinfo.pdf" "$out/$name" 2>/dev/null || [ $? -eq 3 ]
}
copy qpdf-object-streams.pdf --object-streams=generate
copy qpdf-linearized.pdf --linearize
copy qpdf-owner-password.pdf --encrypt "" owner 128 --use-aes=y --
copy qpdf-user-password.pdf --encrypt user owner 256 --
