#!/usr/bin/env bash
# Prints a PDF (without its cross-reference table, which qpdf then writes) whose structure branches
# at every level, each node naming its one child twice, DEPTH levels deep; above it the page holds
# a title at 18 pt.
#   branching.sh fields DEPTH   the form's field tree: walked as a tree, 2^DEPTH leaves
#   branching.sh forms DEPTH    a form that draws the next form twice: 2^DEPTH - 1 form draws, the
#                               last form setting one letter
set -euo pipefail
kind=$1
depth=$2
stream() {  # stream NUMBER DICTIONARY-ENTRIES CONTENT
  echo "$1 0 obj << $2 /Length ${#3} >> stream"
  echo "$3"
  echo 'endstream endobj'
}
if [ "$kind" = fields ]; then
  title='Branching Form Fields'
  catalog='/AcroForm << /Fields [10 0 R] /NeedAppearances true >>'
  resources=''
  paint=''
else
  title='Nested Forms Title'
  catalog=''
  resources='/XObject << /X 10 0 R >>'
  paint='/X Do'
fi
echo '%PDF-1.7'
echo "1 0 obj << /Type /Catalog /Pages 2 0 R $catalog >> endobj"
echo '2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj'
echo "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> $resources >> >> endobj"
stream 4 '' "BT /F1 18 Tf 72 700 Td ($title) Tj ET BT /F1 11 Tf 72 670 Td (The structure of this file repeats itself.) Tj ET $paint"
echo '5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj'
for ((level = 0; level < depth; ++level)); do
  node=$((10 + level))
  last=$((level == depth - 1))
  if [ "$kind" = fields ]; then
    parent=""; [ $level -gt 0 ] && parent="/Parent $((node - 1)) 0 R"
    if [ $last = 0 ]; then
      echo "$node 0 obj << /T (n$level) $parent /Kids [$((node + 1)) 0 R $((node + 1)) 0 R] >> endobj"
    else
      echo "$node 0 obj << /T (leaf) $parent /FT /Tx /V (Field Value Text) /Subtype /Widget /Rect [72 500 300 530] /DA (/Helv 24 Tf 0 g) >> endobj"
    fi
  elif [ $last = 0 ]; then
    stream $node "/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /X $((node + 1)) 0 R >> >>" '/X Do /X Do'
  else
    stream $node '/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /Font << /F1 5 0 R >> >>' 'BT /F1 1 Tf 0 0 Td (x) Tj ET'
  fi
done
echo 'trailer << /Root 1 0 R >>'
echo '%%EOF'
