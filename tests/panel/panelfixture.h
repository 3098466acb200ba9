/*
 * Builds a panel that is ready but not started, so a test can still change the host, the views or
 * the next answer before the sequence runs. Message boxes go into test mode first, then the
 * controller list is filled, then the panel is built and given its timings and tray state. Tests
 * either call Start and wait themselves or use startAndFinish.
 */
#pragma once
// A Control Panel on fake parts, with short start-up times and message boxes answered by the test.

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "fakecontrolpanelhost.h"
#include "fakeviewfactory.h"
#include "panel/dlgcontrolpanel.h"
#include "widgets/messagebox.h"

constexpr int StartupTimeoutMs = 5000;

struct PanelFixture {
    // The panel gets references to host and views, so both are declared before it and thereby
    // outlive it.
    FakeControlPanelHost host;
    FakeViewFactory views;
    std::unique_ptr<vireloom::DlgControlPanel> panel;

    PanelFixture(bool fullMode, int controllers, bool trayAvailable = true)
    {
        vireloom::MessageBox::setTestMode(true);
        vireloom::MessageBox::clearShown();
        host.fullMode = fullMode;
        for (int index = 0; index < controllers; ++index) {
            host.directory.applicationList.push_back(
                FakeController{QStringLiteral("Greenhouse %1 (127.0.0.%2)").arg(index + 1).arg(index + 2),
                               {QStringLiteral("Temp %1").arg(index)},
                               {QStringLiteral("Vent %1").arg(index)},
                               {QStringLiteral("Logged %1").arg(index)}});
        }
        panel = std::make_unique<vireloom::DlgControlPanel>(host, views);
        panel->setStartupTimings({10, 30});
        panel->trayIcon().setAvailable(trayAvailable);
    }

    ~PanelFixture()
    {
        // Destroyed by hand so that the panel is gone before test mode ends.
        panel.reset();
        vireloom::MessageBox::setTestMode(false);
        vireloom::MessageBox::clearShown();
    }

    /// Starts the panel and waits for the end of its start-up sequence.
    bool startAndFinish()
    {
        panel->Start();
        // The wait runs the event loop, which lets the panel's timers fire, and gives false if the
        // splash is not hidden in time.
        return QTest::qWaitFor([this] { return host.splashHides > 0; }, StartupTimeoutMs);
    }

    QPushButton* button(const char* name) const { return panel->findChild<QPushButton*>(QLatin1String(name)); }

    QStringList listLines() const
    {
        QStringList lines;
        auto* list = panel->findChild<QListWidget*>(QStringLiteral("controllerList"));
        for (int row = 0; row < list->count(); ++row)
            lines.append(list->item(row)->text());
        return lines;
    }

    bool listEnabled() const { return panel->findChild<QListWidget*>(QStringLiteral("controllerList"))->isEnabled(); }
};
