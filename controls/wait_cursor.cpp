/*
 * Pushes a wait cursor on Qt's override stack and pops it on destruction.
 */
#include "controls/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quorvane {

TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace quorvane
