#include "controls/form_drop_files.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "controls/dispatch.h"

namespace quorvane {

// Watches the whole application, so that drops over controls that take drops of their own (edits,
// lists) reach the window's component before the control sees them.
class TFormDropFiles::DropFilter : public QObject {
 public:
  DropFilter(TFormDropFiles& owner, QWidget& form) : QObject(&form), owner_(owner), form_(form) {
    form.setAcceptDrops(true);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &form_) return false;
    auto& drop = static_cast<QDropEvent&>(*event);
    QStringList paths = LocalPaths(drop);
    if (paths.isEmpty()) return false;  // not files from the desktop: the control's own business
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    if (type == QEvent::Drop) owner_.DropFiles(std::move(paths));
    return true;
  }

 private:
  static QStringList LocalPaths(const QDropEvent& event) {
    QStringList paths;
    const QMimeData* data = event.mimeData();
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) paths.append(url.toLocalFile());
    }
    return paths;
  }

  TFormDropFiles& owner_;
  QWidget& form_;
};

TFormDropFiles::TFormDropFiles(TComponent* owner, QWidget* form) : TComponent(owner) {
  dropFilter_ = new DropFilter(*this, *form);
}

TFormDropFiles::~TFormDropFiles() {
  // The window may outlive this component.
  delete dropFilter_;
}

void TFormDropFiles::DropFiles(QStringList paths) {
  files_ = std::move(paths);
  const TNotifyEvent handler = onDropFiles_;
  Dispatch([&] { handler(this); });
}

}  // namespace quorvane
