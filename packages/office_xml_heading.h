#pragma once
// The heading of an Office 2003 XML document, read no further than its first kMaxHeadingPartBytes.
#include <string>

#include "packages/heading_part.h"
#include "packages/office_xml.h"

namespace quorvane {

// The heading of a Word 2003 XML document by the rule of .docx files (its w:styles give the title
// styles, its w:body the paragraphs), or of an XML Spreadsheet 2003 by the rule of spreadsheets:
// the first ss:Worksheet whose x:WorksheetOptions do not say x:Visible SheetHidden or
// SheetVeryHidden (a sheet whose options lie past the bound counts as visible), its ss:Table's rows
// numbered by ss:Index (else one past the row before, ss:Span more for a repeated row) and cells by
// ss:Index (else one past the cell before and its ss:MergeAcross); a cell's ss:Data of ss:Type
// "String" is text, of another type not text, and a cell without one is empty. As HeadingText gives
// it; "" for none.
std::string OfficeXmlHeading(const TPartFeed& file, TOfficeXmlKind kind);

}  // namespace quorvane
