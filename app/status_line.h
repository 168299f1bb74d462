#pragma once
// The line under the file list that says what the last command did, and while a long command runs,
// how far it has come. Commands run to their end inside one event, so progress is painted at once
// (never through the event loop, which would let the user start another command meanwhile), and
// only every so often, so that it costs the command next to nothing.
#include <QString>
#include <chrono>
#include <memory>
#include <utility>

#include "naming/progress.h"

class QLabel;

namespace quorvane {

class TStatusLine {
 public:
  static constexpr std::chrono::milliseconds kProgressInterval{100};

  // A click on the label shows the details in a message box.
  explicit TStatusLine(QLabel& label);
  ~TStatusLine();
  TStatusLine(const TStatusLine&) = delete;
  TStatusLine& operator=(const TStatusLine&) = delete;

  QString Text() const;
  QString Details() const { return details_; }
  // Shows the text; the whole text is the line's hint too, for a window too narrow for it, followed
  // by the details (which files were passed over, and why), which a click shows in a box.
  void Show(const QString& text, const QString& details = QString());
  // What a click on the line does: the details in a box, when there are any.
  void ShowDetails() const;

  // The clock progress is timed by; tests give their own.
  void SetClock(TProgressThrottle::Clock clock) { clock_ = std::move(clock); }

 private:
  friend class TStatusProgress;
  class TClickFilter;

  QLabel& label_;
  QString details_;
  std::unique_ptr<TClickFilter> clickFilter_;
  TProgressThrottle::Clock clock_ = std::chrono::steady_clock::now;
  bool showsProgress_ = false;
};

// The progress of one command on the status line, while the object lives: "<verb> 1,200 of
// 20,000…", at most once per kProgressInterval, painted straight away. A command that ends without
// a text of its own (it raised an error) leaves the line empty rather than showing a stale count.
class TStatusProgress {
 public:
  TStatusProgress(TStatusLine& line, const QString& verb);
  ~TStatusProgress();
  TStatusProgress(const TStatusProgress&) = delete;
  TStatusProgress& operator=(const TStatusProgress&) = delete;

  const TProgressHandler& Handler() const { return handler_; }

 private:
  TStatusLine& line_;
  TProgressHandler handler_;
};

}  // namespace quorvane
