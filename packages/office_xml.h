#pragma once
// Office 2003 XML documents: an Excel "XML Spreadsheet 2003" (ss:Workbook at the root) or a Word
// 2003 XML document (w:wordDocument), with their properties in o:DocumentProperties.
#include <string_view>

#include "packages/package_properties.h"
#include "storage/byte_source.h"

namespace quorvane {

enum class TOfficeXmlKind { None, Workbook, WordDocument };

constexpr std::string_view kSpreadsheetXmlNamespace = "urn:schemas-microsoft-com:office:spreadsheet";
constexpr std::string_view kWordXmlNamespace = "http://schemas.microsoft.com/office/word/2003/wordml";

// Which of the two the file is, by its root element, read no further than the first
// kMaxPropertiesPartBytes; None for any other file. Raises the source's EStorageError.
TOfficeXmlKind OfficeXmlKindOf(ByteSource& source);

// Fills the fields from the o:DocumentProperties child of the root (Title, Subject, Author,
// Keywords, Description as Comments, LastAuthor, Revision as RevNumber, TotalTime in minutes,
// LastPrinted, Created, LastSaved, Pages, Words, Characters, Category, Manager, Company), read as a
// stream no further than the end of that element or the first kMaxPropertiesPartBytes of the file.
// False when it has none there. Raises the source's EStorageError.
bool ReadOfficeXmlProperties(ByteSource& source, TPackageProperties& properties);

}  // namespace quorvane
