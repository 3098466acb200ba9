#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace vireloom {

/// \brief The wait cursor for the life of a scope: a dialog's wait for its controller.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vireloom
