#pragma once
// Lets a window accept files and folders dropped from the desktop anywhere on it, over any of its
// controls, and hands over the dropped paths with one event per drop.
#include <QObject>
#include <QStringList>
#include <functional>

class QDropEvent;
class QWidget;

namespace quorvane {

class TFormDropFiles : public QObject {
 public:
  // Starts accepting drops on `form` and its controls; owned by the form.
  explicit TFormDropFiles(QWidget* form);

  // Runs once per drop, after Files() was filled; Sender is this component.
  std::function<void(TFormDropFiles* sender)> OnDropFiles;

  // The local paths of the last drop, files and folders alike, in the order the desktop gave them.
  // Folders stand as their own path; nothing is searched inside them.
  const QStringList& Files() const { return files_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsOnForm(QObject* watched) const;
  static QStringList LocalPaths(const QDropEvent& event);

  QWidget* form_;
  QStringList files_;
};

}  // namespace quorvane
