#include "app/status_texts.h"

#include <QLocale>
#include <QStringList>
#include <array>
#include <utility>

namespace quorvane {
namespace {

// Numbers with thousands grouped by commas, whatever the user's locale: the texts are English.
QString Number(std::size_t n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong(n)); }

// "1 document", "12 documents".
QString Counted(std::size_t n, const char* one, const char* many) {
  return Number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

struct TVerdictWords {
  TDocumentVerdict verdict;
  const char* one;
  const char* many;
};

constexpr std::array<TVerdictWords, 5> kPassedOverWords = {{
    {TDocumentVerdict::NotFound, "not found", "not found"},
    {TDocumentVerdict::Folder, "folder", "folders"},
    {TDocumentVerdict::NotADocument, "not a document", "not documents"},
    {TDocumentVerdict::NoSummaryProperties, "without summary properties", "without summary properties"},
    {TDocumentVerdict::NeedsPassword, "needing a password", "needing a password"},
}};

}  // namespace

QString AddedText(const TAddReport& report) {
  QString text = QStringLiteral("Added ") + Counted(report.added, "document", "documents");
  if (report.passedOver.empty()) return text;
  QStringList kinds;
  for (const TVerdictWords& words : kPassedOverWords) {
    std::size_t n = 0;
    for (const TPassedOver& path : report.passedOver) n += path.verdict == words.verdict ? 1 : 0;
    if (n > 0) kinds.append(Counted(n, words.one, words.many));
  }
  return text + QStringLiteral("; passed over ") + Number(report.passedOver.size()) + QStringLiteral(" (") +
         kinds.join(QStringLiteral(", ")) + u')';
}

QString NamedText(std::size_t named, std::size_t rows) {
  if (named == rows) return QStringLiteral("Named ") + Counted(named, "document", "documents");
  return QStringLiteral("Named ") + Number(named) + QStringLiteral(" of ") + Counted(rows, "document", "documents");
}

QString RenamedText(std::size_t renamed, std::size_t failed) {
  const std::size_t tried = renamed + failed;
  if (tried == 0) return QStringLiteral("Nothing to rename: generate the new names first");
  if (failed == 0) return QStringLiteral("Renamed ") + Counted(renamed, "document", "documents");
  return QStringLiteral("Renamed ") + Number(renamed) + QStringLiteral(" of ") +
         Counted(tried, "document", "documents") + QStringLiteral("; ") + Number(failed) + QStringLiteral(" failed");
}

QString RestoredText(std::size_t restored, std::size_t failed) {
  QString text = QStringLiteral("Restored ") + Counted(restored, "name", "names");
  if (failed > 0) text += QStringLiteral("; ") + Number(failed) + QStringLiteral(" failed");
  return text;
}

QString RemovedText(std::size_t removed) {
  return QStringLiteral("Removed ") + Counted(removed, "document", "documents") + QStringLiteral(" from the list");
}

QString ProgressText(const QString& verb, std::size_t done, std::size_t total) {
  return verb + u' ' + Number(done) + QStringLiteral(" of ") + Number(total) + QChar(0x2026);
}

}  // namespace quorvane
