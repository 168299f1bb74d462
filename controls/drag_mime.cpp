/*
 * Keeps a process-wide table from numbers to draggable objects and translates between those
 * numbers and mime data. Since a drag carries just a number, an object that unregisters during a
 * drag is simply no longer found.
 */
#include "controls/drag_mime.h"

#include <QCoreApplication>
#include <QString>

#include <unordered_map>

namespace quorvane {
namespace {

const QString kDragSourceFormat = QStringLiteral("application/x-quorvane-drag-source");

std::unordered_map<std::uint64_t, TObject*>& RegisteredSources() {
  static std::unordered_map<std::uint64_t, TObject*> sources;
  return sources;
}

}  // namespace

std::uint64_t RegisterDragSource(TObject& source) {
  static std::uint64_t last = 0;
  // Numbers start at 1 and are not handed out again after an erase, so an old drag cannot name a
  // newer object.
  RegisteredSources().emplace(++last, &source);
  return last;
}

void UnregisterDragSource(std::uint64_t id) { RegisteredSources().erase(id); }

std::unique_ptr<QMimeData> MakeDragMimeData(std::uint64_t sourceId) {
  auto data = std::make_unique<QMimeData>();
  // The process id keeps a drag from another running copy from naming one of our controls.
  const QString payload = QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(sourceId);
  data->setData(kDragSourceFormat, payload.toLatin1());
  return data;
}

TObject* DragSourceOf(const QMimeData* data) {
  if (!data || !data->hasFormat(kDragSourceFormat)) return nullptr;
  const QList<QByteArray> parts = data->data(kDragSourceFormat).split(':');
  // The payload has the form pid:id. In process 4711, "4711:3" looks up source 3, while "4712:3"
  // or "4711" gives null.
  if (parts.size() != 2) return nullptr;
  bool pidOk = false;
  bool idOk = false;
  const qint64 pid = parts[0].toLongLong(&pidOk);
  const std::uint64_t id = parts[1].toULongLong(&idOk);
  if (!pidOk || !idOk || pid != QCoreApplication::applicationPid()) return nullptr;
  const auto found = RegisteredSources().find(id);
  return found == RegisteredSources().end() ? nullptr : found->second;
}

}  // namespace quorvane
