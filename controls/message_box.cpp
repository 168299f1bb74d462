#include "controls/message_box.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

int ShowQtMessageBox(const TMessageBoxRequest& request) {
  QMessageBox box(request.icon == TMessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, request.caption,
                  request.text, request.buttons.isEmpty() ? QMessageBox::Ok : QMessageBox::NoButton,
                  request.owner ? request.owner : QApplication::activeWindow());
  QList<QAbstractButton*> buttons;
  for (const QString& text : request.buttons) buttons.append(box.addButton(text, QMessageBox::AcceptRole));
  if (!buttons.isEmpty()) {
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.front());
  }
  // A command may be showing the wait cursor; the box itself waits for the user.
  QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  box.exec();
  QApplication::restoreOverrideCursor();
  const qsizetype pressed = buttons.indexOf(box.clickedButton());
  return pressed < 0 ? 0 : static_cast<int>(pressed);
}

TReplaceableFunction<int(const TMessageBoxRequest&)>& CurrentFunction() {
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
  if (message.isEmpty() || message.back() <= QChar(u'.')) return message;
  return message + u'.';
}

}  // namespace quorvane
