#include "app/start_up.h"

#include <QCoreApplication>
#include <QString>

#include "app/quorvane_version.h"
#include "controls/dispatch.h"
#include "controls/message_box.h"

namespace quorvane {

void InitialiseApplication() {
  // The application's title: the task bar's name for the program and every message box's caption.
  QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
  SetApplicationErrorHandler(
      [](std::exception_ptr error) { ShowErrorBox(QString::fromStdString(ExceptionMessage(error))); });
}

}  // namespace quorvane
