#include "platform/qt/form_drop_files.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace quorvane {

TFormDropFiles::TFormDropFiles(QWidget* form) : QObject(form), form_(form) {
  form->setAcceptDrops(true);
  // Watching the whole application catches drops over controls that take drops of their own
  // (edits, lists) before they see them.
  qApp->installEventFilter(this);
}

bool TFormDropFiles::IsOnForm(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  return widget && widget->window() == form_;
}

QStringList TFormDropFiles::LocalPaths(const QDropEvent& event) {
  QStringList paths;
  const QMimeData* data = event.mimeData();
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

bool TFormDropFiles::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  if (!IsOnForm(watched)) return false;
  auto& drop = static_cast<QDropEvent&>(*event);
  QStringList paths = LocalPaths(drop);
  if (paths.isEmpty()) return false;  // not files from the desktop: the control's own business
  drop.setDropAction(Qt::CopyAction);
  drop.accept();
  if (type == QEvent::Drop) {
    files_ = std::move(paths);
    if (OnDropFiles) OnDropFiles(this);
  }
  return true;
}

}  // namespace quorvane
