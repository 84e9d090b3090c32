/*
 * Pushes the wait cursor as the application override; destruction restores the previous cursor.
 */
#include "runtime/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace oe {

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace oe
