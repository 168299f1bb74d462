// The window with a PDF reader that crashes on every PDF (the tests' worker, started for this
// program alone): the PDFs are listed as documents that could not be read, with the reason, and
// the window and its list go on as before.
#include <QGuiApplication>
#include <QRegularExpression>

#include "app/status_line.h"
#include "controls/button.h"
#include "tests/app/window_fixture.h"
#include "tests/pdf/pdf_writer.h"
#include "worker_pool/pdf_workers.h"

namespace quorvane::test {
namespace {

QByteArray Bytes(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

TEST_F(WindowTest, AReaderThatCrashesOnEveryPdfLeavesTheWindowAndItsListAsTheyWere) {
  UsePdfWorkerProgram({QUORVANE_TEST_WORKER, {"crash-always"}});
  const QString a = WriteDocument("a.doc", "Alpha");
  const QString pdf = WritePlainFile("report.pdf", Bytes(MakePdf({{"/Title", "Annual report"}})));
  const QString other = WritePlainFile("other.pdf", Bytes(MakePdf({{"/Title", "Other"}})));
  const QString b = WriteDocument("b.doc", "Beta");
  AddThroughDialog({a, pdf, other, b});
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "a.doc", ""}, {Folder(), "b.doc", ""}}));
  EXPECT_EQ(form->StatusLine->Text(), QStringLiteral("Added 2 documents; 2 could not be read"));
  ASSERT_EQ(boxes.size(), 1u);
  const QStringList lines = boxes[0].text.split(u'\n');
  ASSERT_EQ(lines.size(), 4) << boxes[0].text.toStdString();
  for (const QString& line : {lines[2], lines[3]}) {
    EXPECT_TRUE(line.contains(QRegularExpression(": the reader stopped \\(signal [0-9]+\\)$"))) << line.toStdString();
  }

  // The window goes on: the list is named, and the PDFs fail again the same way.
  boxes.clear();
  ChooseFields({"Title", "Heading"});
  Click(form->Button3);
  EXPECT_EQ(Rows(), (std::vector<RowTexts>{{Folder(), "a.doc", "Alpha_1.doc"}, {Folder(), "b.doc", "Beta_1.doc"}}));
  AddThroughDialog({pdf});
  EXPECT_EQ(Rows().size(), 2u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains(pdf + QStringLiteral(": the reader stopped"))) << boxes[0].text.toStdString();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace quorvane::test
