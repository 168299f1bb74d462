/*
 * Turns the counts and reports of finished or running commands into English text for the status
 * line, its details and the message box. The one-line texts are built from a main clause to which
 * further clauses are added, mostly only when their count is above zero. The details gather paths
 * under headings through TGroupedList, which keeps one limit across its groups. The table of
 * verdict words serves both forms, so the summary and the details list the kinds in the same
 * order.
 */
#include "app/status_texts.h"

#include <QFile>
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
  // Only exactly 1 takes the singular, so 0 gives "0 documents" and 1200 gives "1,200 documents".
  return Number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

struct TVerdictWords {
  TDocumentVerdict verdict;
  const char* one;
  const char* many;
};

// The order here is the order of kinds in the summary and of groups in the details. A verdict
// without an entry would still count in the passed-over total but be named in neither, so a new
// verdict needs a row here.
constexpr std::array<TVerdictWords, 5> kPassedOverWords = {{
    {TDocumentVerdict::NotFound, "not found", "not found"},
    {TDocumentVerdict::Folder, "folder", "folders"},
    {TDocumentVerdict::NotADocument, "not a document", "not documents"},
    {TDocumentVerdict::NoSummaryProperties, "without summary properties", "without summary properties"},
    {TDocumentVerdict::NeedsPassword, "needing a password", "needing a password"},
}};

// "; 3 could not be read", or nothing.
QString CouldNotBeRead(std::size_t n) {
  return n == 0 ? QString() : QStringLiteral("; ") + Number(n) + QStringLiteral(" could not be read");
}

// Paths are bytes in the file system's encoding, hence decodeName rather than fromStdString, which
// assumes UTF-8.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString UnreadableLine(const TUnreadable& document) {
  return PathText(document.path) + QStringLiteral(": ") + QString::fromStdString(document.reason);
}

// Groups of lines under their headings, "Folders (2):", with at most `most` lines in all; the rest
// is counted on a last line, "and 12 more".
class TGroupedList {
 public:
  explicit TGroupedList(std::size_t most) : most_(most) {}

  // The heading gives the group's full size even when the limit cuts its paths short, and is left
  // out once no room remains. Headings themselves do not count towards the limit.
  void Add(const QString& heading, const QStringList& lines) {
    if (lines.isEmpty()) return;
    if (listed_ < most_) text_.append(heading + QStringLiteral(" (") + Number(lines.size()) + QStringLiteral("):"));
    for (const QString& line : lines) {
      // listed_ goes up for lines that are dropped too, since Text() works out the remainder from
      // it. With a limit of 200, groups of 150 and 80 show 150 and 50 paths and leave listed_ at
      // 230, hence "and 30 more".
      if (listed_++ < most_) text_.append(QStringLiteral("  ") + line);
    }
  }
  QString Text() const {
    QStringList text = text_;
    // Strictly greater, so a list that exactly fills the limit gets no closing line.
    if (listed_ > most_) text.append(QStringLiteral("and ") + Number(listed_ - most_) + QStringLiteral(" more"));
    return text.join(u'\n');
  }

 private:
  std::size_t most_;
  std::size_t listed_ = 0;
  QStringList text_;
};

constexpr const char* kUnreadableHeading = "Could not be read";

QStringList UnreadableLines(const std::vector<TUnreadable>& unreadable) {
  QStringList lines;
  for (const TUnreadable& document : unreadable) lines.append(UnreadableLine(document));
  return lines;
}

// "3 (2 not documents, 1 without summary properties)".
QString PassedOverKinds(const std::vector<TPassedOver>& passedOver) {
  QStringList kinds;
  for (const TVerdictWords& words : kPassedOverWords) {
    std::size_t n = 0;
    for (const TPassedOver& path : passedOver) n += path.verdict == words.verdict ? 1 : 0;
    // Kinds that did not occur are left out, so the brackets hold only counts above zero.
    if (n > 0) kinds.append(Counted(n, words.one, words.many));
  }
  return Number(passedOver.size()) + QStringLiteral(" (") + kinds.join(QStringLiteral(", ")) + u')';
}

}  // namespace

QString PassedOverDetails(const TAddReport& report) {
  TGroupedList list(kMostListedPaths);
  // Added first, so unreadable documents get their place before the passed-over paths use up the
  // limit.
  list.Add(QString::fromLatin1(kUnreadableHeading), UnreadableLines(report.unreadable));
  for (const TVerdictWords& words : kPassedOverWords) {
    QStringList paths;
    for (const TPassedOver& path : report.passedOver) {
      if (path.verdict == words.verdict) paths.append(PathText(path.path));
    }
    // Called for every verdict, even with no paths; Add ignores an empty group. The plural is used
    // whatever the count, as in "Passed over, folders (1):".
    list.Add(QStringLiteral("Passed over, ") + QString::fromLatin1(words.many), paths);
  }
  QStringList repeats;
  for (const std::string& path : report.alreadyInList) repeats.append(PathText(path));
  list.Add(QStringLiteral("Already in the list"), repeats);
  return list.Text();
}

QString UnreadableDetails(const std::vector<TUnreadable>& unreadable) {
  TGroupedList list(kMostListedPaths);
  list.Add(QString::fromLatin1(kUnreadableHeading), UnreadableLines(unreadable));
  return list.Text();
}

QString UnreadableBoxText(const std::vector<TUnreadable>& unreadable) {
  // The empty second entry becomes a blank line between the heading and the paths when the lines
  // are joined.
  QStringList lines = {(unreadable.size() == 1 ? QStringLiteral("This document could not be read:")
                                               : QStringLiteral("These documents could not be read:")),
                       QString()};
  for (std::size_t i = 0; i < unreadable.size() && i < kMostBoxedPaths; ++i)
    lines.append(UnreadableLine(unreadable[i]));
  // With 25 documents the first 20 are listed and the last line reads "and 5 more".
  if (unreadable.size() > kMostBoxedPaths)
    lines.append(QStringLiteral("and ") + Number(unreadable.size() - kMostBoxedPaths) + QStringLiteral(" more"));
  return lines.join(u'\n');
}

QString AddedText(const TAddReport& report) {
  QString text = QStringLiteral("Added ") + Counted(report.added, "document", "documents");
  if (!report.passedOver.empty()) text += QStringLiteral("; passed over ") + PassedOverKinds(report.passedOver);
  if (!report.alreadyInList.empty())
    text += QStringLiteral("; ") + Number(report.alreadyInList.size()) + QStringLiteral(" already in the list");
  return text + CouldNotBeRead(report.unreadable.size());
}

QString NamedText(const TGenerateReport& report, std::size_t rows, std::size_t taken) {
  // Rows that keep their name count as dealt with, so "of" appears only when some row was neither
  // named nor kept. Of 12 rows, 9 named and 3 kept give "Named 9 documents; 3 keep their names"; 7
  // named and 2 kept of 10 give "Named 7 of 10 documents; 2 keep their names".
  const std::size_t done = report.named + report.kept;
  QString text = QStringLiteral("Named ") + (done == rows ? Counted(report.named, "document", "documents")
                                                          : Number(report.named) + QStringLiteral(" of ") +
                                                                Counted(rows, "document", "documents"));
  if (report.kept > 0)
    text += QStringLiteral("; ") + Number(report.kept) +
            QString::fromLatin1(report.kept == 1 ? " keeps its name" : " keep their names");
  text += CouldNotBeRead(report.unreadable.size());
  if (taken > 0) text += QStringLiteral("; ") + Counted(taken, "name is taken", "names are taken");
  return text;
}

QString RenamedText(const TRenameReport& report, bool unnamedRows) {
  // Counts only renames that succeeded or failed, so the total after "of" can be smaller than the
  // number of rows in the list.
  const std::size_t tried = report.renamed + report.failed;
  QString text;
  // A stop before the first rename must not get the hint; it falls through to "Renamed 0
  // documents; stopped".
  if (tried == 0 && !report.stopped)
    return unnamedRows ? QStringLiteral("Nothing to rename: generate the new names first")
                       : QStringLiteral("Nothing to rename: the documents have their new names");
  if (report.failed == 0)
    text = QStringLiteral("Renamed ") + Counted(report.renamed, "document", "documents");
  else
    text = QStringLiteral("Renamed ") + Number(report.renamed) + QStringLiteral(" of ") +
           Counted(tried, "document", "documents") + QStringLiteral("; ") + Number(report.failed) +
           QStringLiteral(" failed");
  return report.stopped ? text + QStringLiteral("; stopped") : text;
}

QString RestoredText(std::size_t restored, std::size_t failed) {
  // Failures are not part of this number, and with nothing restored the text still reads "Restored
  // 0 names".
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
