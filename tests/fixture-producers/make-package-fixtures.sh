#!/usr/bin/env bash
# Writes the LibreOffice fixtures of tests/data (see tests/data/README.md) from the three flat
# sources beside this script:   tests/fixture-producers/make-package-fixtures.sh tests/data
# Needs LibreOffice (apt-get install libreoffice-writer-nogui libreoffice-calc-nogui
# libreoffice-impress-nogui); it is not needed to build or test the project.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
convert() {  # convert SOURCE FORMAT NAME
  cp "$here/$1" "$work/$3.${1##*.}"
  soffice --headless --convert-to "$2" --outdir "$work/out" "$work/$3.${1##*.}" >/dev/null
  cp "$work/out/$3.$2" "$out/"
}
convert lo-source.fodt docx lo-writer
convert lo-source.fodt odt lo-writer
convert lo-source.fodt fodt lo-writer
convert lo-source.fods xlsx lo-calc
convert lo-source.fods ods lo-calc
convert lo-source.fodp pptx lo-impress
convert lo-source.fodp odp lo-impress
