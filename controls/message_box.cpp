/*
 * Shows messages, choices and errors in modal boxes and reports which button was pressed. The
 * public calls build a request and pass it to one replaceable function, which starts out as the Qt
 * version here. That version picks a plain message box or a dialog with a scrolling text by the
 * number of lines. Both number the buttons from 0 in the order given, and both answer 0 when
 * closed without a button.
 */
#include "controls/message_box.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

// The lines a box shows as they are; a longer text scrolls in its box, whose buttons so stay on the
// screen (a list of 200 paths would make a box thousands of pixels high).
constexpr qsizetype kMostLinesInBox = 40;
// The scrolling box's text area, in lines and in average characters.
constexpr int kScrollingLines = 30;
constexpr int kScrollingColumns = 100;

int ShowPlainBox(const TMessageBoxRequest& request, QWidget* owner) {
  // The standard OK button appears only when the request names no buttons of its own.
  QMessageBox box(request.icon == TMessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, request.caption,
                  request.text, request.buttons.isEmpty() ? QMessageBox::Ok : QMessageBox::NoButton, owner);
  QList<QAbstractButton*> buttons;
  for (const QString& text : request.buttons) buttons.append(box.addButton(text, QMessageBox::AcceptRole));
  if (!buttons.isEmpty()) {
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    // Qt finds no escape button among several that share the accept role, and would then ignore
    // Esc and the window's close button. Naming the first makes both answer 0.
    box.setEscapeButton(buttons.front());
  }
  box.exec();
  const qsizetype pressed = buttons.indexOf(box.clickedButton());
  // The standard OK button is not in the list, so its index is -1 and the answer becomes 0.
  return pressed < 0 ? 0 : static_cast<int>(pressed);
}

int ShowScrollingBox(const TMessageBoxRequest& request, QWidget* owner) {
  QDialog box(owner);
  box.setWindowTitle(request.caption);
  // The layout belongs to the dialog, and widgets added to it become the dialog's children, so
  // they are destroyed along with it on return.
  auto* layout = new QGridLayout(&box);
  if (request.icon == TMessageIcon::Error) {
    auto* icon = new QLabel;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(size, size));
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
  }
  auto* text = new QPlainTextEdit(request.text);
  text->setReadOnly(true);
  const QFontMetrics metrics(text->font());
  text->setMinimumSize(metrics.averageCharWidth() * kScrollingColumns, metrics.lineSpacing() * kScrollingLines);
  layout->addWidget(text, 0, 1);
  auto* buttons = new QDialogButtonBox;
  const QStringList labels = request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
  int pressed = 0;
  for (int i = 0; i < labels.size(); ++i) {
    QPushButton* button = buttons->addButton(labels[i], QDialogButtonBox::AcceptRole);
    if (i == 0) button->setDefault(true);
    // The index is captured by value, as each button needs its own; the references stay valid
    // because exec() returns before the locals go.
    QObject::connect(button, &QPushButton::clicked, &box, [&box, &pressed, i] {
      pressed = i;
      box.accept();
    });
  }
  layout->addWidget(buttons, 1, 0, 1, 2);
  box.exec();  // closed without a button: the first one's answer
  return pressed;
}

int ShowQtMessageBox(const TMessageBoxRequest& request) {
  // With neither an owner nor an active window this is null, and the box stands on its own.
  QWidget* owner = request.owner ? request.owner : QApplication::activeWindow();
  // A command may be showing the wait cursor; the box itself waits for the user.
  QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  // Counts line breaks, not wrapped lines: 39 breaks make 40 lines and still get the plain box, 40
  // breaks get the scrolling one. A single very long line stays in the plain box.
  const int pressed =
      request.text.count(u'\n') < kMostLinesInBox ? ShowPlainBox(request, owner) : ShowScrollingBox(request, owner);
  // Takes off only the arrow set above, so a wait cursor that was in force shows again.
  QApplication::restoreOverrideCursor();
  return pressed;
}

TReplaceableFunction<int(const TMessageBoxRequest&)>& CurrentFunction() {
  // Created on the first call, so a box can be shown or the function replaced even while other
  // static objects are being set up.
  static TReplaceableFunction<int(const TMessageBoxRequest&)> function(ShowQtMessageBox);
  return function;
}

int Show(QWidget* owner, const QString& text, TMessageIcon icon, const QStringList& buttons = {}) {
  return CurrentFunction()({owner, QApplication::applicationDisplayName(), text, icon, buttons});
}

}  // namespace

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function) {
  return CurrentFunction().Replace(std::move(function));
}

void ShowMessage(const QString& text, QWidget* owner) { Show(owner, text, TMessageIcon::None); }

int ShowChoice(const QString& text, const QStringList& buttons, QWidget* owner) {
  return Show(owner, text, TMessageIcon::None, buttons);
}

void ShowErrorBox(const QString& message, QWidget* owner) {
  Show(owner, WithClosingFullStop(message), TMessageIcon::Error);
}

QString WithClosingFullStop(const QString& message) {
  // Compares character codes, so a closing full stop and whatever comes before it, such as "!",
  // ")" or a space, are left alone, while letters and digits come after it: "Disk full" becomes
  // "Disk full.", and "Failed!" stays as it is. The empty test must come first, since back() needs
  // a character.
  if (message.isEmpty() || message.back() <= QChar(u'.')) return message;
  return message + u'.';
}

}  // namespace quorvane
