#pragma once
// The program's Remote I/O window, for the tests that run the program's own composition.

#include <QApplication>

#include "remoteio/dlgmonitorandremoteio.h"

namespace vireloom::test {

/// \brief The Remote I/O window when it is on screen, else null.
inline DlgMonitorAndRemoteIO* visibleRemoteIoWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* remoteIo = qobject_cast<DlgMonitorAndRemoteIO*>(window); remoteIo && remoteIo->isVisible())
            return remoteIo;
    }
    return nullptr;
}

} // namespace vireloom::test
