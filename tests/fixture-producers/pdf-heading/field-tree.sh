#!/usr/bin/env bash
# Prints a PDF (without its cross-reference table, which qpdf then writes) whose form's field tree
# is 40 levels deep and names each node's one child twice: walked as a tree it has 2^40 leaves.
# The page itself holds a title at 18 pt over a line of body text.
set -euo pipefail
depth=40
content='BT /F1 18 Tf 72 700 Td (Branching Form Fields) Tj ET BT /F1 11 Tf 72 670 Td (The fields of this form repeat without end.) Tj ET'
echo '%PDF-1.7'
echo '1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] /NeedAppearances true >> >> endobj'
echo '2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj'
echo '3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >> endobj'
echo "4 0 obj << /Length ${#content} >> stream"
echo "$content"
echo 'endstream endobj'
echo '5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj'
for ((level = 0; level < depth; ++level)); do
  node=$((10 + level))
  parent=""; [ $level -gt 0 ] && parent="/Parent $((node - 1)) 0 R"
  if [ $level -lt $((depth - 1)) ]; then
    echo "$node 0 obj << /T (n$level) $parent /Kids [$((node + 1)) 0 R $((node + 1)) 0 R] >> endobj"
  else
    echo "$node 0 obj << /T (leaf) $parent /FT /Tx /V (Field Value Text) /Subtype /Widget /Rect [72 500 300 530] /DA (/Helv 24 Tf 0 g) >> endobj"
  fi
done
echo 'trailer << /Root 1 0 R >>'
echo '%%EOF'
