#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "core/product/productinfo.h"
#include "managerapp.h"
#include "programwindows.h"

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
        result = app.run(QCoreApplication::arguments().mid(1), [](vireloom::ManagerApp& started) {
            vireloom::ProgramWindows windows(started);
            return windows.Run();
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
