// The rename-list commands driven through the window: adding by the Open dialog, by dropping and
// from the command line, "Clear", "Generate New Filenames" and "Rename", with their messages.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "app/command_line.h"
#include "app/status_line.h"
#include "controls/button.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "tests/app/window_fixture.h"
#include "tests/pdf/pdf_writer.h"
#include "tests/support/corpus.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/summary_document.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace quorvane::test {
namespace {

// The document comes last, after a text file and a folder, so a command that stopped at the first
// path it refuses would leave the list empty and fail here.
TEST_F(WindowTest, AddingByDialogOrDropTakesOnlyDocumentsAndSaysNothing) {
  const QString document = WriteDocument("a.doc", "Alpha");
  const QString text = WritePlainFile("notes.txt", "just text\n");
  ASSERT_TRUE(QDir(PathOf("")).mkdir("sub"));
  const QStringList paths = {text, PathOf("sub"), document};
  const std::vector<RowTexts> oneRow = {{Folder(), "a.doc", ""}};

  AddThroughDialog(paths);
  EXPECT_EQ(Rows(), oneRow);

  // The list is emptied between the two ways of adding. A document already listed gets no second
  // row, so without this the drop would pass even if it did nothing.
  Click(form->Button4);
  // Dropped over an edit, the paths go to the window, not into the edit's text.
  DropOn(form->edPrefix, paths);
  EXPECT_EQ(Rows(), oneRow);
  EXPECT_EQ(form->edPrefix->text(), QString());
  EXPECT_TRUE(boxes.empty());
  // Qt returns null here when no override cursor is set, so this proves that each one pushed
  // during the commands was popped again.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor outlived the command";
}

TEST_F(WindowTest, PdfsAreAddedAndNamedAndOnesThatNeedAPasswordPassedOverWithoutABox) {
  // The length is passed along with the pointer because PDF bytes may hold zeros, and a QByteArray
  // made from the pointer alone would end at the first one.
  const auto bytes = [](const std::string& pdf) { return QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size())); };
  const QString report = WritePlainFile("scan.pdf", bytes(MakePdf({{"/Title", "Annual report"}})));
  const QString locked =
      WritePlainFile("locked.pdf", bytes(MakePdf({{"/Title", "Secret"}}, "", TPdfEncryption::AesR6, "password")));
  AddThroughDialog({report, locked});
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "scan.pdf", ""}}));
  // A document that needs a password counts as passed over, not as unreadable. That is why no box
  // appears, while a damaged document does raise one.
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 1 document; passed over 1 (1 needing a password)"));
  EXPECT_TRUE(boxes.empty());
  // The dialog offers the documents, PDFs among them, and every file, as content decides.
  ASSERT_FALSE(dialogFilters.isEmpty());
  // The first filter is the one for documents and the last the one for every file. The check that
  // the list isn't empty must come before, as front() and back() need an element.
  EXPECT_TRUE(dialogFilters.front().contains("*.pdf") && dialogFilters.front().contains("*.docx"));
  EXPECT_EQ(dialogFilters.back(), QStringLiteral("All files (*)"));

  ChooseFields({"Title"});
  Click(form->Button3);
  // Numbering is on unless a test turns it off, so the title "Annual report" is joined by the
  // delimiter "_" to the number 1, and the extension of the document is kept.
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "scan.pdf", "Annual report_1.pdf"}}));
}

TEST_F(WindowTest, CancelledDialogAddsNothing) {
  WriteDocument("a.doc", "Alpha");
  // With no answer set, the dialog behaves as cancelled. The document does exist in the folder, so
  // the empty list comes from the cancelling and not from a lack of files.
  dialogAnswer.reset();
  Click(form->Button1);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(WindowTest, DocumentsOnTheCommandLineJoinTheListAsADropWouldAddThem) {
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString text = WritePlainFile("notes.txt", "just text\n");
  // The program's own name comes first and is no document, even when it names one.
  AddCommandLineDocuments(*form, {a, text, a});
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "a.doc", ""}}));
  EXPECT_TRUE(boxes.empty());

  // A command line that holds the program's name alone adds nothing, and the row from the call
  // before stays.
  AddCommandLineDocuments(*form, {QStringLiteral("quorvane")});
  EXPECT_EQ(Rows().size(), 1u);

  const QString broken = WriteBrokenDocument("broken.doc");
  // The damaged document stands before the good one, so the second row shows that reading goes on
  // after a failure. The damaged one gets no row, only its line in the box.
  AddCommandLineDocuments(*form, {QStringLiteral("quorvane"), broken, WriteDocument("b.doc", "Beta")});
  EXPECT_EQ(Rows().size(), 2u) << "the document after the damaged one joins too";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  EXPECT_TRUE(boxes[0].text.contains(broken + QStringLiteral(": "))) << boxes[0].text.toStdString();
}

TEST_F(WindowTest, RowsKeepTheOrderGivenAndADocumentStandsOnce) {
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString b = WriteDocument("b.xls", "Beta");
  // Qt delivers drops on a scrolling view to its viewport, so the drop goes there. The paths are
  // given as b, a, which differs from the order of their names, so sorted rows would fail the
  // comparison.
  DropOn(form->lvFiles->Tree().viewport(), {b, a});
  // Files dropped on the field list go to the rename list too. This one is already there, which
  // gives the count of 0 added and 1 already listed.
  DropOn(form->lbFields->Widget(), {a});
  const std::vector<RowTexts> expected = {{Folder(), "b.xls", ""}, {Folder(), "a.doc", ""}};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 0 documents; 1 already in the list"));
  // 19 is the full number of fields when none is chosen, so the drop neither took a field away nor
  // added one.
  EXPECT_EQ(form->lbFields->Items().Count(), 19) << "a drop of files is no drag between the field lists";

  // From a terminal in the documents' folder.
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(PathOf("")));
  // A bare name and one with "./" must be resolved against the current folder before they are
  // compared with the rows. Compared as plain text they would match neither row and be added a
  // second time.
  AddCommandLineDocuments(*form, {QStringLiteral("quorvane"), QStringLiteral("a.doc"), QStringLiteral("./b.xls")});
  QDir::setCurrent(started);
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 0 documents; 2 already in the list"));

  Click(form->Button4);
  EXPECT_TRUE(Rows().empty());
  // Clearing a list that is already empty must do no harm.
  Click(form->Button4);
  EXPECT_TRUE(Rows().empty());
}

// Names are numbered per title, and a number is skipped when its file exists. a.doc takes
// Report_1, Report_2.doc is already on disk, so b.doc takes Report_3, and c.doc starts again at 1
// with its own title.
TEST_F(WindowTest, GeneratePressedAgainGivesTheSameNames) {
  AddThroughDialog(
      {WriteDocument("a.doc", "Report"), WriteDocument("b.doc", "Report"), WriteDocument("c.doc", "Other")});
  // This file is never added to the list, so it can affect the numbering just by being in the
  // folder.
  WritePlainFile("Report_2.doc", "someone else's");
  ChooseFields({"Title"});
  const std::vector<RowTexts> expected = {
      {Folder(), "a.doc", "Report_1.doc"}, {Folder(), "b.doc", "Report_3.doc"}, {Folder(), "c.doc", "Other_1.doc"}};
  // The names from an earlier press must not count as taken. If they did, the second press would
  // have to pass over Report_1 and Report_3 and the numbers would climb with each press.
  for (int press = 1; press <= 3; ++press) {
    Click(form->Button3);
    EXPECT_EQ(Rows(), expected) << "press " << press;
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, IsoDatesCheckBoxPutsTheYearFirst) {
  // The document stores its time in UTC but the name shows local time. With the zone fixed to UTC,
  // 14:07 stays 14-07 on any machine.
  const ScopedTimeZone utc("UTC");
  WritePlainFile("a.doc",
                 QByteArray::fromStdString(DatedSummaryDocument("Report", UtcFileTime(2004, 3, 5, 14, 7, 32), 90)));
  AddThroughDialog({PathOf("a.doc")});
  // The document has 90 minutes of editing, no print date and a creation time of 5 March 2004,
  // 14:07:32. These become "1h30m", nothing, and "05-03-2004 14-07", with the seconds left out.
  ChooseFields({"Edit DateTime", "Last Printed DateTime", "Create DateTime"});  // in the list's order
  // Without numbering the name holds the field values alone.
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  EXPECT_EQ(Rows()[0][2], "1h30m_05-03-2004 14-07.doc") << "never printed: no date, no delimiter";
  // The click lands 4 pixels from the left edge at half height, on the box itself. The middle of a
  // wide check box may lie beyond its label, where a click has no effect.
  QTest::mouseClick(form->cbIsoDates, Qt::LeftButton, {}, QPoint(4, form->cbIsoDates->height() / 2));
  ASSERT_TRUE(form->cbIsoDates->isChecked());
  // Only the order within the date changes, from 05-03-2004 to 2004-03-05. The editing time and
  // the time of day stay as they were.
  Click(form->Button3);
  EXPECT_EQ(Rows()[0][2], "1h30m_2004-03-05 14-07.doc");
}

TEST_F(WindowTest, RenameNeverReplacesAFileAndReportsEachFailure) {
  const QString a = WriteDocument("a.doc", "Report");
  // The extra argument makes the bytes of b.doc differ from those of a.doc although the titles are
  // equal. The content checks below need that to tell which of the two became Report.doc.
  const QString b = WriteDocument("b.doc", "Report", "Bea");
  const QByteArray contentsOfB = Contents(b);
  AddThroughDialog({a, b});
  Click(form->btRename);  // no names generated yet: nothing to do, nothing to say
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(QFile::exists(a));

  ChooseFields({"Title"});
  // With numbering off, both documents get the name Report.doc, which is the clash this test
  // needs.
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  ASSERT_EQ(Rows()[0][2], "Report.doc");
  ASSERT_EQ(Rows()[1][2], "Report.doc");
  Click(form->btRename);

  ASSERT_EQ(boxes.size(), 1u);
  // The rows are renamed in order. a.doc takes the free name, so by the turn of b.doc the target
  // exists and the rename is refused with a box that names b.doc and the reason.
  EXPECT_EQ(boxes[0].text, QStringLiteral("Could not rename file:") + b + "\n\na file of that name already exists");
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Quorvane"));
  // The cursor was recorded at the moment the box came up, while the command was still running.
  EXPECT_EQ(cursorsAtBox[0], Qt::WaitCursor) << "the command shows the wait cursor while it runs";
  // Together these checks show that a.doc has moved, that b.doc is untouched under its old name,
  // and that Report.doc doesn't hold the bytes of b.doc.
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_TRUE(QFile::exists(PathOf("Report.doc")));
  EXPECT_EQ(Contents(b), contentsOfB);
  EXPECT_NE(Contents(PathOf("Report.doc")), contentsOfB);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // The renamed row shows the document as it now is, so a second run asks only about the other.
  EXPECT_EQ(Rows()[0], (RowTexts{Folder(), "Report.doc", "Report.doc"}));
  boxes.clear();
  // With b.doc gone, the reason must change. Report.doc still exists, so the message also shows
  // that a missing document is reported ahead of a name that is taken.
  ASSERT_TRUE(QFile::remove(b));
  Click(form->btRename);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Could not rename file:") + b + "\n\nthe document is no longer there");
}

TEST_F(WindowTest, NewFilenameWithASeparatorIsReportedAndNothingMoves) {
  const QString a = WriteDocument("a.doc", "Report");
  ASSERT_TRUE(QDir(PathOf("")).mkdir("Report"));  // even a matching subfolder does not take it
  AddThroughDialog({a});
  ChooseFields({"Title"});
  // Numbering is on, so the title, the delimiter and the number make "Report/1.doc". The folder
  // Report exists, so a bare rename on disk would accept this path and move the document into it.
  form->edDelimiter->setText(QStringLiteral("/"));
  Click(form->Button3);
  ASSERT_EQ(Rows()[0][2], "Report/1.doc");

  Click(form->btRename);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QStringLiteral("Could not rename file:") + a + "\n\nthe new name is not valid: it holds a path separator");
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_TRUE(QDir(PathOf("Report")).isEmpty());
}

TEST_F(WindowTest, DamagedDocumentsAreListedInOneBoxAndTheOthersAreAddedAndNamed) {
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString c = WriteDocument("c.doc", "Gamma");
  const QString e = WriteDocument("e.doc", "Epsilon");
  const QString broken = WriteBrokenDocument("broken.doc");
  const QString worse = WriteBrokenDocument("worse.doc");
  // Good and damaged documents alternate, so a failure can be seen to affect neither the ones
  // before nor the ones after it.
  AddThroughDialog({a, broken, c, worse, e});
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "a.doc", ""}, {Folder(), "c.doc", ""}, {Folder(), "e.doc", ""}}));
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 3 documents; 2 could not be read"));
  ASSERT_EQ(boxes.size(), 1u) << "one box for the whole command";
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Quorvane"));
  const QStringList lines = boxes[0].text.split(u'\n');
  // The four lines are the heading, a separating line and one line for each of the two damaged
  // documents, in the order they were given.
  ASSERT_EQ(lines.size(), 4) << boxes[0].text.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("These documents could not be read:"));
  EXPECT_TRUE(lines[2].startsWith(broken + QStringLiteral(": The compound file is corrupt"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith(worse + QStringLiteral(": "))) << "each with its path and reason";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Generating: a row whose document became unreadable keeps its name, the rows after it are named.
  boxes.clear();
  ChooseFields({"Title"});
  // c.doc is already in the list when its file is overwritten with a damaged one. Generating must
  // therefore read the document again rather than use what was seen while adding.
  WriteBrokenDocument("c.doc");
  Click(form->Button3);
  const std::vector<RowTexts> expected = {
      {Folder(), "a.doc", "Alpha_1.doc"}, {Folder(), "c.doc", ""}, {Folder(), "e.doc", "Epsilon_1.doc"}};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Named 2 of 3 documents; 1 could not be read"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, TMessageIcon::Error);
  // The line break in front of the path makes sure that it starts a line of its own in the box.
  EXPECT_TRUE(boxes[0].text.contains(u'\n' + PathOf("c.doc") + QStringLiteral(": ")));
}

// A package's bytes for WritePlainFile.
QByteArray PackageBytes(const std::string& bytes) {
  // The length is given because package bytes contain zeros, where a conversion from the bare
  // pointer would stop.
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Documents of today stand next to compound files: .docx and .odt are added, named and renamed.
TEST_F(WindowTest, PackagesAreAddedGeneratedAndRenamedNextToCompoundFiles) {
  const QString doc = WriteDocument("a.doc", "Alpha");
  const QString docx = WritePlainFile(
      "b.docx", PackageBytes(DocxBytes("<dc:title>Beta</dc:title>", "<Company>Acme</Company><Manager>Mo</Manager>")));
  const QString odt = WritePlainFile("c.odt", PackageBytes(OdtBytes("<dc:title>Gamma</dc:title>")));
  // A .docx and an .odt are zip archives as well, so being a zip can't be what makes a file a
  // document. This one holds nothing but a text file.
  const QString zip = WritePlainFile("d.zip", PackageBytes(ZipBytes({{"readme.txt", "hello"}})));
  AddThroughDialog({doc, docx, odt, zip});
  std::vector<RowTexts> expected = {{Folder(), "a.doc", ""}, {Folder(), "b.docx", ""}, {Folder(), "c.odt", ""}};
  EXPECT_EQ(Rows(), expected) << "a plain zip is passed over";

  // Only b.docx has a Company, so only its name gets two parts. Its Manager is not chosen and must
  // not show up.
  ChooseFields({"Title", "Company"});
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  // A field without a value adds nothing, not even a delimiter.
  expected = {
      {Folder(), "a.doc", "Alpha.doc"}, {Folder(), "b.docx", "Beta_Acme.docx"}, {Folder(), "c.odt", "Gamma.odt"}};
  EXPECT_EQ(Rows(), expected);

  Click(form->btRename);
  EXPECT_TRUE(boxes.empty());
  for (const char* renamed : {"Alpha.doc", "Beta_Acme.docx", "Gamma.odt"}) {
    EXPECT_TRUE(QFile::exists(PathOf(renamed))) << renamed;
  }
  EXPECT_FALSE(QFile::exists(docx));
  EXPECT_FALSE(QFile::exists(odt));
  EXPECT_TRUE(QFile::exists(zip));
}

// Documents whose Title is empty are named after the title a reader sees, in every format that
// has one, a spreadsheet's the text of its title row.
TEST_F(WindowTest, HeadingInFieldsUsedNamesDocumentsWithoutATitle) {
  // Puts a copy of a test document into the test's own folder under a short name and returns the
  // path of the copy, so the stored original stays as it is.
  const auto copy = [&](const char* fixture, const char* name) -> QString {
    return WritePlainFile(name, PackageBytes(ReadFile(SourceDir() + "/tests/data/" + fixture)));
  };
  AddThroughDialog({copy("heading-title.docx", "a.docx"), copy("heading-notitle.odp", "b.odp"),
                    copy("lo-sheet-title.ods", "c.ods"), copy("heading-table.odt", "d.odt"),
                    copy("heading-slides.pptx", "e.pptx"), copy("heading-title.doc", "f.doc"),
                    copy("heading-notitle.ppt", "g.ppt"), copy("heading-title.pdf", "h.pdf")});
  // Both fields are chosen, yet the expected names hold one value each. A Title that wasn't empty
  // would follow the heading after a "_" and fail the comparison.
  ChooseFields({"Heading", "Title"});
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  // The text is written as UTF-8 bytes. The letters b and e after the first character are escaped
  // too, because a hex escape takes in all hex digits that follow, and a plain "be" would become
  // part of it.
  const std::string overview = "\xC3\x9C\x62\x65rblick_ \xC3\x96lf\xC3\xB6rderung in Z\xC3\xBCrich";
  const std::string welcome =
      "Willkommen \xE2\x80\x93 \xE3\x82\x88\xE3\x81\x86\xE3\x81\x93\xE3\x81\x9D in Ky\xC5\x8Dto";
  // Numbering is off, and several documents share a heading. Their names still don't clash because
  // the extensions differ, as with a.docx, f.doc and h.pdf.
  const std::vector<RowTexts> expected = {
      {Folder(), "a.docx", overview + ".docx"},
      {Folder(), "b.odp", welcome + ".odp"},
      {Folder(), "c.ods", "Presidential Primary Results \xE2\x80\x93 Alpena County.ods"},
      {Folder(), "d.odt", "Projektplan Stra\xC3\x9F\x65 5.odt"},
      {Folder(), "e.pptx", "Quartalszahlen f\xC3\xBCr \xC3\x98rsted.pptx"},
      {Folder(), "f.doc", overview + ".doc"},
      {Folder(), "g.ppt", welcome + ".ppt"},
      {Folder(), "h.pdf", overview + ".pdf"}};
  EXPECT_EQ(Rows(), expected);
}

// "Read scanned pages (slower)" names a scan after the title printed on it; without it the scan
// keeps its fallback name.
TEST_F(WindowTest, ReadScannedPagesNamesAScanAfterItsPrintedTitle) {
  AddThroughDialog(
      {WritePlainFile("scan.pdf", PackageBytes(ReadFile(SourceDir() + "/tests/data/scan-letter-en.pdf")))});
  ChooseFields({"Heading"});
  form->cbAuto->setChecked(false);
  Click(form->Button3);
  // No chosen field has a value while scans are not read, so the row gets the fallback name with
  // the extension of the document.
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "scan.pdf", "A New Filename.pdf"}}));
  form->cbReadScans->setChecked(true);
  // The same row is generated again without being added anew, so the option takes effect when
  // names are made, not when documents are added.
  Click(form->Button3);
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "scan.pdf", "Harbour Works of the North Shore.pdf"}}))
      << "scripts/install-deps installs Tesseract's English data";
}

}  // namespace
}  // namespace quorvane::test
