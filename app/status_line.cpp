#include "app/status_line.h"

#include <QLabel>

#include "app/status_texts.h"

namespace quorvane {

QString TStatusLine::Text() const { return label_.text(); }

void TStatusLine::Show(const QString& text) {
  label_.setText(text);
  label_.setToolTip(text);
  showsProgress_ = false;
}

TStatusProgress::TStatusProgress(TStatusLine& line, const QString& verb)
    : line_(line),
      handler_(TProgressThrottle(
          TStatusLine::kProgressInterval,
          [this, verb](std::size_t done, std::size_t total) {
            line_.Show(ProgressText(verb, done, total));
            line_.showsProgress_ = true;
            // Painted now: the command holds the event loop until it ends, and must not give it
            // the user's clicks and keys meanwhile.
            line_.label_.repaint();
          },
          line.clock_)) {}

TStatusProgress::~TStatusProgress() {
  if (line_.showsProgress_) line_.Show(QString());
}

}  // namespace quorvane
