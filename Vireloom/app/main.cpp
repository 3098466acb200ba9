#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "managerapp.h"
#include "productinfo.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(vireloom::ProductInfo::organisation());
    QCoreApplication::setApplicationName(vireloom::ProductInfo::application());
    // Hiding or closing the last window must not end the program behind the shut-down's back.
    QApplication::setQuitOnLastWindowClosed(false);

    int result = 0;
    {
        vireloom::ManagerApp app;
        // The Control Panel's modal run; until it is wired in, the event loop runs alone.
        result = app.run(QCoreApplication::arguments().mid(1), [](vireloom::ManagerApp&) {
            return QApplication::exec();
        });
        // A thread that did not end within the shut-down's bound ends with the process; the
        // settings and the event log are written by now.
        if (app.threadsLeftRunning()) {
            std::fflush(nullptr);
            std::_Exit(result);
        }
    }
    return result;
}
