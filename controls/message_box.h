#pragma once
// Every message box of the program goes through one replaceable function, so that tests can read
// and answer them; by default it is a modal Qt box with one OK button, or the buttons asked for, and
// a text too long for the screen scrolls in it.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace quorvane {

enum class TMessageIcon { None, Error };

struct TMessageBoxRequest {
  QWidget* owner = nullptr;
  QString caption;
  QString text;
  TMessageIcon icon = TMessageIcon::None;
  // The buttons, first to last; none for one OK button.
  QStringList buttons;
};

// Shows the box and returns the index of the button the user pressed (0 for OK); closing the box
// without a button counts as the first.
using TMessageBoxFunction = std::function<int(const TMessageBoxRequest&)>;

// Installs the function that shows every message box and returns the one it replaces; an empty
// function brings back the Qt box.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function);

// A box without icon, captioned with the application's title; returns when the user dismisses it.
void ShowMessage(const QString& text, QWidget* owner = nullptr);

// A box without icon that asks the user to choose one of `buttons`; returns the index of the one
// pressed (the first when the box is closed without one).
int ShowChoice(const QString& text, const QStringList& buttons, QWidget* owner = nullptr);

// The standard error box: error icon, the application's title as caption, and the message ending
// in a full stop (see WithClosingFullStop).
void ShowErrorBox(const QString& message, QWidget* owner = nullptr);

// The message with a full stop appended, unless it is empty or already ends with a full stop or a
// character of lower code (a space, a line break, "!", ...).
QString WithClosingFullStop(const QString& message);

}  // namespace quorvane
