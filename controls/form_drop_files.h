#pragma once
// Lets a window accept files and folders dropped from the desktop anywhere on it, over any of its
// controls, and hands over the dropped paths with one event per drop. The window is not brought to
// the front by a drop.
#include <QPointer>
#include <QStringList>

#include "controls/component.h"
#include "controls/events.h"

class QObject;
class QWidget;

namespace quorvane {

class TFormDropFiles : public TComponent {
 public:
  // Starts accepting drops on `form` and on every control inside it.
  TFormDropFiles(TComponent* owner, QWidget* form);
  ~TFormDropFiles() override;

  // Runs once per drop, after Files() was filled; Sender is this component.
  const TNotifyEvent& OnDropFiles() const { return onDropFiles_; }
  void SetOnDropFiles(TNotifyEvent handler) { onDropFiles_ = std::move(handler); }

  // The local paths of the last drop, files and folders alike, in the order the desktop gave them.
  // Folders stand as their own path; nothing is searched inside them.
  const QStringList& Files() const { return files_; }

  // What a drop of these paths does: fills Files() and runs OnDropFiles.
  void DropFiles(QStringList paths);

 private:
  class DropFilter;

  TNotifyEvent onDropFiles_;
  QStringList files_;
  QPointer<QObject> dropFilter_;
};

}  // namespace quorvane
