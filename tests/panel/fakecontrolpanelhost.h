/*
 * Answers the panel from plain public members that a test may change at any time, and counts or
 * stores the calls it gets. A new start-up phase is kept twice: as the latest value, which a test
 * can wait for, and in a growing list, which shows the order. The exporter pointer handed over is
 * only stored, so a test can call back through it.
 */
#pragma once
// The application object as the Control Panel sees it, recording what the panel asked of it.

#include <QList>

#include "fakecontrollerdirectory.h"
#include "core/panel/controlpanelhost.h"

class FakeControlPanelHost : public vireloom::ControlPanelHost {
public:
    bool fullMode = false;
    int phase = 0;
    QList<int> phasesSet;
    int splashHides = 0;
    bool shutDownAnswer = true;
    int shutDowns = 0;
    FakeControllerDirectory directory;
    vireloom::HistoryExporter* historyExporter = nullptr;

    bool isFullMode() const override { return fullMode; }
    int startupPhase() const override { return phase; }
    void setStartupPhase(int newPhase) override
    {
        phase = newPhase;
        phasesSet.append(newPhase);
    }
    void hideSplash() override { ++splashHides; }
    vireloom::ControllerDirectory& controllers() override { return directory; }
    void SetHistoryExporter(vireloom::HistoryExporter* exporter) override { historyExporter = exporter; }
    // The answer is read at each call, so one test can refuse first (0) and agree later (1);
    // refused calls are counted too.
    int ShutDown(QWidget*) override
    {
        ++shutDowns;
        return shutDownAnswer ? 1 : 0;
    }
};
