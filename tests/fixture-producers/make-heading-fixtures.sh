#!/usr/bin/env bash
# Writes the heading fixtures of tests/data (see tests/data/README.md) from the flat sources
# heading-*.fodt and heading-*.fodp beside this script:
#     tests/fixture-producers/make-heading-fixtures.sh tests/data
# Needs LibreOffice (writer and impress); it is not needed to build or test the project.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
convert() {  # convert SOURCE FORMAT...
  local source="$1"
  shift
  for format in "$@"; do
    soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$format" \
      --outdir "$work/out" "$here/$source" >/dev/null
    cp "$work/out/${source%.*}.$format" "$out/"
  done
}
convert heading-title.fodt doc docx odt fodt pdf
convert heading-table.fodt doc docx odt pdf
convert heading-two-line.fodt doc docx odt pdf
convert heading-plain.fodt doc docx odt pdf
convert heading-changes.fodt doc docx odt
convert heading-slides.fodp ppt pptx odp fodp pdf
convert heading-notitle.fodp ppt pptx odp pdf
convert heading-empty-title.fodp ppt pptx odp
