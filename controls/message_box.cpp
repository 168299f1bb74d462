/*
 * Shows message boxes through one replaceable function. ShowMessage and ShowErrorBox fill a
 * request in Show, which hands it to the current function. That is the modal Qt box until
 * SetMessageBoxFunction installs another.
 */
#include "controls/message_box.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "controls/replaceable_function.h"

namespace quorvane {
namespace {

void ShowQtMessageBox(const TMessageBoxRequest& request) {
  QMessageBox box(request.icon == TMessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, request.caption,
                  request.text, QMessageBox::Ok, request.owner ? request.owner : QApplication::activeWindow());
  // A command may be showing the wait cursor; the box itself waits for the user.
  QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  box.exec();
  // Override cursors stack, so this brings back the wait cursor if one was showing.
  QApplication::restoreOverrideCursor();
}

TReplaceableFunction<void(const TMessageBoxRequest&)>& CurrentFunction() {
  static TReplaceableFunction<void(const TMessageBoxRequest&)> function(ShowQtMessageBox);
  return function;
}

void Show(QWidget* owner, const QString& text, TMessageIcon icon) {
  CurrentFunction()({owner, QApplication::applicationDisplayName(), text, icon});
}

}  // namespace

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function) {
  return CurrentFunction().Replace(std::move(function));
}

void ShowMessage(const QString& text, QWidget* owner) { Show(owner, text, TMessageIcon::None); }

void ShowErrorBox(const QString& message, QWidget* owner) {
  Show(owner, WithClosingFullStop(message), TMessageIcon::Error);
}

QString WithClosingFullStop(const QString& message) {
  // Characters compare by code: "!" (0x21) is below "." (0x2E), so "Stop!" stays, while "Not
  // found" gains a full stop. The empty test comes first because back() needs a character.
  if (message.isEmpty() || message.back() <= QChar(u'.')) return message;
  return message + u'.';
}

}  // namespace quorvane
