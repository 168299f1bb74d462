// The heading of workbooks in each XML form: which sheet is the first visible one, how rows and
// columns are numbered, what a cell's text is, and how far each part is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/heading_choice.h"
#include "packages/odf_sheet_heading.h"
#include "packages/package_heading.h"
#include "packages/package_limits.h"
#include "packages/package_reader.h"
#include "tests/support/zip_writer.h"

namespace quorvane {
namespace {

using namespace test;

// --- SpreadsheetML -------------------------------------------------------------------------------

constexpr const char* kX = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// The namespace of the r:id attribute, by which a sheet refers to its relationship.
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The namespace can be swapped for the strict one, but the r: prefix stays bound to kR in both
// cases.
std::string Workbook(const std::string& sheets, const char* ns = kX) {
  return std::string("<workbook xmlns=\"") + ns + "\" xmlns:r=\"" + kR + "\"><sheets>" + sheets +
         "</sheets></workbook>";
}

// Every sheet gets the same sheetId, so a test can pass only if the reader goes by r:id. An empty
// state leaves the attribute out, which means visible.
std::string Sheet(const std::string& name, const std::string& id, const std::string& state = "") {
  return "<sheet name=\"" + name + "\" sheetId=\"1\" r:id=\"" + id + "\"" +
         (state.empty() ? "" : " state=\"" + state + "\"") + "/>";
}

// The rows go in as they stand, so a case can leave out row and cell references or give them as it
// likes.
std::string Worksheet(const std::string& rows, const char* ns = kX) {
  return std::string("<worksheet xmlns=\"") + ns + "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// A cell refers to an item by its position, counted from 0. Items are the inner markup of si,
// which allows plain text as well as formatted runs.
std::string Strings(const std::vector<std::string>& items) {
  std::string xml = std::string("<sst xmlns=\"") + kX + "\">";
  for (const std::string& item : items) xml += "<si>" + item + "</si>";
  return xml + "</sst>";
}

// The targets are written in two ways on purpose of coverage: "worksheets/a.xml" is relative to
// xl/, while "/xl/worksheets/b.xml" starts at the package root. The shared strings are in
// strings.xml, so they too can be found only through their relationship.
std::string WorkbookRelationships() {
  const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rA\" Type=\"" +
         type + "worksheet\" Target=\"worksheets/a.xml\"/><Relationship Id=\"rB\" Type=\"" + type +
         "worksheet\" Target=\"/xl/worksheets/b.xml\"/><Relationship Id=\"rS\" Type=\"" + type +
         "sharedStrings\" Target=\"strings.xml\"/></Relationships>";
}

// An .xlsx without package relationships: xl/workbook.xml, sheets a and b, shared strings.
std::string XlsxHeading(const std::string& workbook, const std::string& a, const std::string& b = "",
                        const std::string& strings = "") {
  // A sheet or table that a test leaves out is still written, as an empty entry. Its relationship
  // then leads to a part that exists but holds no XML.
  const std::string zip = ZipBytes({{"xl/workbook.xml", workbook},
                                    {"xl/_rels/workbook.xml.rels", WorkbookRelationships()},
                                    {"xl/worksheets/a.xml", a},
                                    {"xl/worksheets/b.xml", b},
                                    {"xl/strings.xml", strings}});
  return ReadZipPackageHeading(std::make_shared<MemoryByteSource>(std::vector<std::uint8_t>(zip.begin(), zip.end())));
}

// Sheet a has two filled cells in its first row, which looks like a table header, so its heading
// is the sheet's name. Sheet b has a single text cell there, which counts as a title. The answer
// therefore tells both which sheet was chosen and how its rows were judged.
TEST(SheetHeadingTest, AWorkbooksFirstVisibleSheetThroughItsRelationship) {
  const std::string titled =
      Worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Sheet B Title</t></is></c></row>");
  const std::string header =
      Worksheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c><c r=\"B1\"><v>3</v></c></row>");
  EXPECT_EQ(XlsxHeading(Workbook(Sheet("Alpha", "rA") + Sheet("Beta", "rB")), header, titled), "Alpha");
  EXPECT_EQ(XlsxHeading(Workbook(Sheet("Alpha", "rA", "hidden") + Sheet("Beta", "rB")), header, titled),
            "Sheet B Title");
  EXPECT_EQ(XlsxHeading(Workbook(Sheet("Alpha", "rA", "veryHidden") + Sheet("Beta", "rB")), header, titled),
            "Sheet B Title");
  // With every sheet hidden, neither a cell nor a sheet name is used.
  EXPECT_EQ(XlsxHeading(Workbook(Sheet("Alpha", "rA", "hidden")), header), "") << "no sheet is visible";
  EXPECT_EQ(XlsxHeading(Workbook(Sheet("Named", "rMissing")), header), "Named") << "a sheet without a part";
  const char* strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
  // The cell is a formula with a text result. Its heading must be the value in v and not the
  // formula A2.
  EXPECT_EQ(XlsxHeading(Workbook(Sheet("Strict", "rA"), strict),
                        Worksheet("<row><c t=\"str\"><f>A2</f><v>Strict Title</v></c></row>", strict)),
            "Strict Title");
}

// In this table "Tally", the sheet's name, means that no title was found in the cells. The first
// row with any content decides: after the Boolean the search ends, and the text in the row below
// is not considered.
TEST(SheetHeadingTest, ACellsTextIsItsInlineStringFormulaResultOrSharedString) {
  const std::string workbook = Workbook(Sheet("Tally", "rA"));
  // Item 1 is made of two runs, joined to "Rich Title"; the text in rPh is a reading aid and must
  // not be added to it.
  const std::string strings = Strings({"<t>zero</t>", "<r><t>Rich </t></r><r><t>Title</t></r><rPh><t>ルビ</t></rPh>"});
  // Rows may hold the title up to row 10: an empty row 9 puts the next one at 10, an empty row 10
  // puts it at 11 and out of reach. Columns count up to Z, so the cell that follows Z1 is in
  // column 27 and does not spoil the lone title.
  const struct {
    const char* why;
    std::string rows;
    std::string expected;
  } cases[] = {
      {"a shared string, its runs joined, phonetic runs left out",
       "<row r=\"2\"><c r=\"C2\" t=\"s\"><v>1</v></c></row>", "Rich Title"},
      {"an index past the table", "<row><c t=\"s\"><v>9</v></c></row>", "Tally"},
      {"an inline string", "<row><c t=\"inlineStr\"><is><r><t>Inline</t></r><r><t> Words</t></r></is></c></row>",
       "Inline Words"},
      {"a Boolean", "<row><c t=\"b\"><v>1</v></c></row><row><c t=\"inlineStr\"><is><t>Late</t></is></c></row>",
       "Tally"},
      {"a blank formatted cell is empty",
       "<row><c r=\"A1\" s=\"3\"/></row><row><c t=\"inlineStr\"><is><t>Second Row</t></is></c></row>", "Second Row"},
      {"rows and columns without r follow the one before",
       "<row r=\"9\"/><row><c t=\"inlineStr\"><is><t>Row Ten</t></is></c></row>", "Row Ten"},
      {"... past row 10", "<row r=\"10\"/><row><c t=\"inlineStr\"><is><t>Row Eleven</t></is></c></row>", "Tally"},
      {"two cells, the second numbered from the first",
       "<row><c r=\"Z1\" t=\"inlineStr\"><is><t>Last</t></is></c><c><v>1</v></c></row>", "Last"},
  };
  // No second sheet is given, so every result comes from sheet a or from its name.
  for (const auto& c : cases) EXPECT_EQ(XlsxHeading(workbook, Worksheet(c.rows), "", strings), c.expected) << c.why;
}

TEST(SheetHeadingTest, ASheetIsReadOnlyUntilTheRowAfterItsTitleRowAndStringsUpToTheOneUsed) {
  // The name serves as a marker: it is returned whenever the cell's text could not be used.
  const std::string workbook = Workbook(Sheet("Tally", "rA"));
  // What follows the next row's start is never parsed: broken XML there changes nothing.
  const std::string cut =
      std::string("<worksheet xmlns=\"") + kX + "\"><sheetData><row><c t=\"s\"><v>0</v></c></row><row><c></broken>";
  // Both parts are broken behind the point where reading may stop: the sheet in the row after the
  // title, the table after the item at index 0. Parsing either one to its end would meet the
  // fault.
  EXPECT_EQ(XlsxHeading(workbook, cut, "", Strings({"<t>Early Title</t>", "<t>unused</t>"}) + "<broken"),
            "Early Title");
  // A shared string that ends past the first MiB of its part is not read.
  const auto stringAt = [&](std::size_t fillerBytes) {
    // The cell uses item 1, and item 0 is filler that pushes it towards the bound of the strings
    // part.
    return XlsxHeading(workbook, Worksheet("<row><c t=\"s\"><v>1</v></c></row>"), "",
                       Strings({"<t>" + std::string(fillerBytes, 'x') + "</t>", "<t>Far String</t>"}));
  };
  EXPECT_EQ(stringAt(kMaxHeadingPartBytes - 1000), "Far String");
  // A string that cannot be reached is not an error; the heading falls back to the sheet's name.
  EXPECT_EQ(stringAt(kMaxHeadingPartBytes), "Tally");
}

// --- OpenDocument --------------------------------------------------------------------------------

constexpr const char* kOdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"";

// Builds a flat document, so styles and tables are in one file. The automatic style ta2 has
// table:display set to false, and a table that uses it is hidden; tables without a style are
// visible.
std::string OdsHeading(const std::string& tables) {
  const std::string xml =
      std::string("<office:document") + kOdfNamespaces +
      "><office:automatic-styles><style:style style:name=\"ta2\" style:family=\"table\"><style:table-properties "
      "table:display=\"false\"/></style:style></office:automatic-styles><office:body><office:spreadsheet>" +
      tables + "</office:spreadsheet></office:body></office:document>";
  MemoryByteSource file(std::vector<std::uint8_t>(xml.begin(), xml.end()));
  return ReadXmlDocumentHeading(file);
}

// Hidden or not is decided by the style alone, so passing "ta2" is the way to hide a table here.
std::string Table(const std::string& name, const std::string& rows, const std::string& style = "") {
  return "<table:table table:name=\"" + name + "\"" + (style.empty() ? "" : " table:style-name=\"" + style + "\"") +
         ">" + rows + "</table:table>";
}

// A text cell; the repeat count is the number of columns it stands for, itself included.
std::string Text(const std::string& content, const std::string& repeat = "") {
  return "<table:table-cell office:value-type=\"string\"" +
         (repeat.empty() ? "" : " table:number-columns-repeated=\"" + repeat + "\"") + "><text:p>" + content +
         "</text:p></table:table-cell>";
}

// The repeat count works as for cells: "9" makes one element stand for nine rows.
std::string Row(const std::string& cells, const std::string& repeat = "") {
  return "<table:table-row" + (repeat.empty() ? "" : " table:number-rows-repeated=\"" + repeat + "\"") + ">" + cells +
         "</table:table-row>";
}

TEST(SheetHeadingTest, AnOpenDocumentSpreadsheetsFirstVisibleTableByRepeatedRowsAndCells) {
  // Spreadsheets fill up a row this way. However many cells it stands for, an empty one must leave
  // the row empty.
  const std::string empty = "<table:table-cell table:number-columns-repeated=\"1024\"/>";
  // Nine repeated rows put the text in row 10, the last that counts, and ten put it in row 11.
  // Repetition matters for text as well: a cell repeated twice is two filled cells and so no
  // title. In the last row neither source gives a heading: two cells rule out a title, and
  // Tabelle1 is a name that the program gives by itself and so says nothing about the content.
  const struct {
    const char* why;
    std::string tables;
    std::string expected;
  } cases[] = {
      {"after nine repeated empty rows", Table("Tally", Row(empty, "9") + Row(Text("Row Ten"))), "Row Ten"},
      {"after ten", Table("Tally", Row(empty, "10") + Row(Text("Row Eleven"))), "Tally"},
      {"a hidden table is passed over", Table("Hidden", Row(Text("Secret")), "ta2") + Table("Shown", Row(Text("Open"))),
       "Open"},
      {"a text cell repeated is two cells", Table("Tally", Row(Text("Twice", "2"))), "Tally"},
      {"covered cells of a merge are empty",
       Table("Tally", Row(Text("Merged Title") + "<table:covered-table-cell table:number-columns-repeated=\"3\"/>")),
       "Merged Title"},
      {"paragraphs a space apart, annotations and shapes no text",
       Table("Tally", Row("<table:table-cell office:value-type=\"string\"><office:annotation><text:p>note</text:p>"
                          "</office:annotation><text:p>Two</text:p><text:p>Lines<text:s/>Here</text:p><draw:frame>"
                          "<draw:text-box><text:p>box</text:p></draw:text-box></draw:frame></table:table-cell>")),
       "Two Lines Here"},
      {"a float is no text",
       Table("Tally", Row("<table:table-cell office:value-type=\"float\" office:value=\"3\"><text:p>3 apples</text:p>"
                          "</table:table-cell>")),
       "Tally"},
      {"rows inside header rows and groups",
       Table("Tally", "<table:table-header-rows>" + Row(empty) + "</table:table-header-rows><table:table-row-group>" +
                          Row(Text("Grouped Title")) + "</table:table-row-group>"),
       "Grouped Title"},
      {"a default name", Table("Tabelle1", Row(Text("A") + Text("B"))), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OdsHeading(c.tables), c.expected) << c.why;
}

// --- XML Spreadsheet 2003 ------------------------------------------------------------------------

std::string SpreadsheetXml(const std::string& worksheets) {
  // The same namespace is bound twice, as the default and as ss:, because the default does not
  // apply to attributes: ss:Name needs the prefix. The x: namespace holds the sheet options with
  // the visibility.
  return "<?xml version=\"1.0\"?><?mso-application progid=\"Excel.Sheet\"?><Workbook "
         "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:ss=\"urn:schemas-microsoft-com:office:"
         "spreadsheet\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\">" +
         worksheets + "</Workbook>";
}

// Uses the same entry point as the flat OpenDocument tests, so the root element has to tell the
// two forms apart.
std::string XmlHeading(const std::string& xml) {
  MemoryByteSource file(std::vector<std::uint8_t>(xml.begin(), xml.end()));
  return ReadXmlDocumentHeading(file);
}

// The options follow the table, as this builder writes them. Whether a sheet is hidden is thus
// known only after its rows have been read, and a title found in them may have to be dropped
// again.
std::string Worksheet2003(const std::string& name, const std::string& rows, const std::string& visible = "") {
  return "<Worksheet ss:Name=\"" + name + "\"><Table>" + rows + "</Table>" +
         (visible.empty() ? "" : "<x:WorksheetOptions><x:Visible>" + visible + "</x:Visible></x:WorksheetOptions>") +
         "</Worksheet>";
}

// The attributes are appended directly to the element name, so they must start with a space.
std::string Cell2003(const std::string& text, const std::string& attributes = "", const char* type = "String") {
  return "<Cell" + attributes + "><Data ss:Type=\"" + type + "\">" + text + "</Data></Cell>";
}

TEST(SheetHeadingTest, AnXmlSpreadsheetNumbersRowsAndCellsByIndexSpanAndMerge) {
  // ss:Index sets a position outright, while ss:Span counts the further rows covered: a span of 9
  // on the first row takes up rows 1 to 10, so the next is row 11. ss:MergeAcross widens a cell
  // without adding cells, and index 27 is the first column past Z. In the last case the two hidden
  // sheets each have a usable title, which must not be returned.
  const struct {
    const char* why;
    std::string worksheets;
    std::string expected;
  } cases[] = {
      {"a row by its index", Worksheet2003("Tally", "<Row ss:Index=\"10\">" + Cell2003("Row Ten") + "</Row>"),
       "Row Ten"},
      {"past row 10 by a span", Worksheet2003("Tally", "<Row ss:Span=\"9\"/><Row>" + Cell2003("Row Eleven") + "</Row>"),
       "Tally"},
      {"a merged cell is one cell",
       Worksheet2003("Tally", "<Row>" + Cell2003("Merged Title", " ss:MergeAcross=\"4\"") + "</Row>"), "Merged Title"},
      {"a cell past column Z does not count",
       Worksheet2003("Tally", "<Row>" + Cell2003("Wide Title") + Cell2003("x", " ss:Index=\"27\"") + "</Row>"),
       "Wide Title"},
      {"a number in the title row",
       Worksheet2003("Tally", "<Row>" + Cell2003("12", "", "Number") + "</Row><Row>" + Cell2003("Late") + "</Row>"),
       "Tally"},
      {"an empty cell before",
       Worksheet2003("Tally", "<Row><Cell ss:StyleID=\"s1\"/>" + Cell2003("Styled Row") + "</Row>"), "Styled Row"},
      {"hidden and very hidden sheets are passed over",
       Worksheet2003("One", "<Row>" + Cell2003("Secret") + "</Row>", "SheetHidden") +
           Worksheet2003("Two", "<Row>" + Cell2003("Secret") + "</Row>", "SheetVeryHidden") +
           Worksheet2003("Three", "<Row>" + Cell2003("A") + Cell2003("B") + "</Row>", "SheetVisible"),
       "Three"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlHeading(SpreadsheetXml(c.worksheets)), c.expected) << c.why;
}

TEST(SheetHeadingTest, OfficeXmlIsReadByThePackagesXmlRulesWithinItsBounds) {
  const std::string properties =
      "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\"><Title>Kept</Title></DocumentProperties>";
  // Reads the properties and not the heading; the two have separate entry points and separate
  // bounds.
  const auto read = [](const std::string& xml) {
    MemoryByteSource file(std::vector<std::uint8_t>(xml.begin(), xml.end()));
    return ReadXmlDocumentFile(file);
  };
  const TPackageReading plain = read(SpreadsheetXml(properties));
  EXPECT_EQ(plain.verdict, TPackageVerdict::Qualifies);
  EXPECT_EQ(plain.format, TPackageFormat::OfficeXml);
  EXPECT_EQ(plain.properties.Title, "Kept");
  // Properties that start past the first 4 MiB are not read.
  const auto after = [&](std::size_t fillerBytes) {
    // The comment comes before the properties and only pushes them further back in the file.
    return read(SpreadsheetXml("<!--" + std::string(fillerBytes, 'x') + "-->" + properties));
  };
  // The 4096 bytes to spare hold the workbook's opening markup and the properties themselves.
  EXPECT_EQ(after(kMaxPropertiesPartBytes - 4096).properties.Title, "Kept");
  // The root was recognised before the bound was reached, so the file still counts as an office
  // document, only without properties.
  EXPECT_EQ(after(kMaxPropertiesPartBytes).verdict, TPackageVerdict::NoProperties);
  // A document type declaration ends the read: no entity is ever expanded.
  const std::string withDoctype =
      "<?xml version=\"1.0\"?><!DOCTYPE Workbook [<!ENTITY t \"Entity\">]><Workbook "
      "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"><DocumentProperties "
      "xmlns=\"urn:schemas-microsoft-com:office:office\"><Title>&t;</Title></DocumentProperties></Workbook>";
  EXPECT_EQ(read(withDoctype).verdict, TPackageVerdict::NotAnOfficePackage);
  // The heading follows the same rule about doctypes, and answers with an empty string where the
  // properties give a verdict.
  EXPECT_EQ(XmlHeading(withDoctype), "");
  // The heading is read no further than the first MiB: a sheet cut there counts as visible.
  const auto cutAt = [&](std::size_t fillerBytes) {
    // The comment sits between the title row and the options, so its length decides whether the
    // mark SheetHidden is still inside the bound.
    return XmlHeading(SpreadsheetXml(
        Worksheet2003("Tally", "<Row>" + Cell2003("Cut Title") + "</Row><!--" + std::string(fillerBytes, 'x') + "-->",
                      "SheetHidden") +
        Worksheet2003("Next", "")));
  };
  // The mark is read, so the title found before it is dropped. The second sheet has no rows and
  // gives its name.
  EXPECT_EQ(cutAt(1000), "Next");
  // Reading ends inside the comment, so nothing says that the sheet is hidden and the title
  // already found is kept.
  EXPECT_EQ(cutAt(kMaxHeadingPartBytes), "Cut Title");
}

}  // namespace
}  // namespace quorvane
