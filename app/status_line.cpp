/*
 * Shows a command's result or its running count on a label, and keeps the details that a click
 * opens in a box. Both kinds of text go through TStatusLine::Show, which clears showsProgress_;
 * the progress handler sets it again afterwards. The flag therefore tells whether the text now on
 * the label is a count, which TStatusProgress needs to know when it ends.
 */
#include "app/status_line.h"

#include <QLabel>
#include <QMouseEvent>

#include "controls/dispatch.h"
#include "controls/message_box.h"

#include "app/status_texts.h"

namespace quorvane {

class TStatusLine::TClickFilter : public QObject {
 public:
  explicit TClickFilter(const TStatusLine& line) : line_(line) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // The type is tested first because the cast is valid only for a mouse event. Without details
    // the release is left to the label.
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
        line_.details_.isEmpty())
      return false;
    Dispatch([this] { line_.ShowDetails(); });
    return true;
  }

 private:
  const TStatusLine& line_;
};

TStatusLine::TStatusLine(QLabel& label) : label_(label), clickFilter_(std::make_unique<TClickFilter>(*this)) {
  label_.installEventFilter(clickFilter_.get());
}

// The label must still exist at this point, so it has to outlive the status line.
TStatusLine::~TStatusLine() { label_.removeEventFilter(clickFilter_.get()); }

QString TStatusLine::Text() const { return label_.text(); }

void TStatusLine::Show(const QString& text, const QString& details) {
  label_.setText(text);
  details_ = details;
  label_.setToolTip(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
  if (details.isEmpty())
    label_.unsetCursor();
  else
    label_.setCursor(Qt::PointingHandCursor);
  showsProgress_ = false;
}

void TStatusLine::ShowDetails() const {
  if (!details_.isEmpty()) ShowMessage(details_, label_.window());
}

TStatusProgress::TStatusProgress(TStatusLine& line, const QString& verb)
    : line_(line),
      handler_(TProgressThrottle(
          TStatusLine::kProgressInterval,
          [this, verb](std::size_t done, std::size_t total) {
            // Show resets showsProgress_, so the flag must be set after it, not before.
            line_.Show(ProgressText(verb, done, total));
            line_.showsProgress_ = true;
            // Painted now: the command holds the event loop until it ends, and must not give it
            // the user's clicks and keys meanwhile.
            line_.label_.repaint();
          },
          line.clock_)) {}

TStatusProgress::~TStatusProgress() {
  // A command that showed its own result has cleared the flag, and its text stays; only a leftover
  // count is wiped.
  if (line_.showsProgress_) line_.Show(QString());
}

}  // namespace quorvane
