#pragma once
// The program's composition for a walk through its windows, as main() builds it: the application
// object with its real parts, its settings in a folder of the test that lists the controllers
// given, no splash, short thread passes and a shut-down that asks nothing; its run opens the
// Control Panel and hands the walk the Remote I/O window once its first poll has filled the list.

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "remoteiowindow.h"
#include "shelltestsupport.h"
#include "widgets/clistctrlremoteio.h"

namespace vireloom::test {

class GreenhouseProgram {
public:
    /// \a entries are the controller list ("Name (address)"); \a pcClock the PC's clock, or null.
    explicit GreenhouseProgram(const std::vector<std::string>& entries, const Clock* pcClock = nullptr)
    {
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("PC/Log folder"), m_folder.path());
            for (size_t i = 0; i < entries.size(); ++i)
                settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(i), QString::fromStdString(entries[i]));
        }
        ManagerApp::Parts parts = test::QuickProgramParts(settingsPath(), m_folder.path(), &m_secrets);
        parts.clock = pcClock;
        m_app = std::make_unique<ManagerApp>(parts);
    }

    /// \brief A file of the test's folder.
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    ManagerApp& app() { return *m_app; }

    /// \brief Runs the program; \a walk gets the Control Panel and the polled Remote I/O window and
    /// the program then ends through its own exit. The run's result (1 after that exit).
    int Run(const std::function<void(DlgControlPanel&, DlgMonitorAndRemoteIO&)>& walk, int waitMs = 15000)
    {
        return m_app->run({}, [&](ManagerApp& host) {
            ProgramViewFactory views(host);
            DlgControlPanel panel(host, views);
            panel.setStartupTimings({10, 50});
            QTimer::singleShot(0, &panel, [&] {
                DlgMonitorAndRemoteIO* window = nullptr;
                (void)QTest::qWaitFor([&] {
                    window = visibleRemoteIoWindow();
                    return window != nullptr && window->List()->topLevelItemCount() > 0;
                }, waitMs);
                if (window != nullptr)
                    walk(panel, *window);
                panel.OnExitProgram();
            });
            return panel.Run();
        });
    }

private:
    QString settingsPath() const { return m_folder.filePath(QStringLiteral("Vireloom.conf")); }

    QTemporaryDir m_folder;
    MemorySecretStore m_secrets;
    std::unique_ptr<ManagerApp> m_app;
};

} // namespace vireloom::test
