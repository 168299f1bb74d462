/*
 * Writes the dragged control into the mime data as text, process id and drag id, such as "4120:7",
 * and looks the control up again from that text. No pointer travels with the drag, so the
 * receiving side depends on the lookup alone.
 */
#include "platform/qt/drag_mime.h"

#include "platform/qt/control.h"

#include <QCoreApplication>
#include <QString>

namespace quorvane {
namespace {

const QString kDragSourceFormat = QStringLiteral("application/x-quorvane-drag-source");

} // namespace

std::unique_ptr<QMimeData> MakeDragMimeData(const TControl& source)
{
    auto data = std::make_unique<QMimeData>();
    // The process id keeps a drag from another running copy from naming one of our controls.
    const QString payload = QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(source.DragId());
    data->setData(kDragSourceFormat, payload.toLatin1());
    return data;
}

TControl* DragSourceOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(kDragSourceFormat))
        return nullptr;
    const QList<QByteArray> parts = data->data(kDragSourceFormat).split(':');
    if (parts.size() != 2)
        return nullptr;
    bool pidOk = false;
    bool idOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    const std::uint64_t id = parts[1].toULongLong(&idOk);
    // A drag id means something only in the process that issued it, so the process check must
    // precede the lookup.
    if (!pidOk || !idOk || pid != QCoreApplication::applicationPid())
        return nullptr;
    return TControl::FindByDragId(id);
}

} // namespace quorvane
