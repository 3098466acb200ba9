/*
 * One class implements all three view interfaces, so a test can also check that a call meant for
 * one window did not reach another. Calls with an argument are stored in order and the others are
 * counted, while Rebuild and ExportLog return results the test sets beforehand. It is a real
 * QDialog, so its visibility is genuine.
 */
#pragma once
// A stand-in for the Remote I/O, History and Process windows that records what reaches it.

#include <QDialog>
#include <QList>

#include "panel/historyview.h"
#include "panel/processview.h"
#include "panel/remoteioview.h"

class FakeView : public QDialog, public vireloom::RemoteIoView, public vireloom::HistoryView, public vireloom::ProcessView {
public:
    explicit FakeView(const QString& title)
    {
        setWindowTitle(title);
        resize(200, 120);
    }

    QList<int> refreshKinds;
    int statusTexts = 0;
    QList<int> rebuildMasks;
    int rebuildResult = 1;
    QList<int> exports;
    int exportResult = 1;
    int formatYCloses = 0;
    int modifyParametersCloses = 0;

    // Returns the dialog itself, so showing or hiding this widget is what isVisible() on the fake
    // reports.
    QWidget* window() override { return this; }
    void OnRefresh(int kind) override { refreshKinds.append(kind); }
    void OnStatusText() override { ++statusTexts; }
    int Rebuild(int mask) override
    {
        rebuildMasks.append(mask);
        return rebuildResult;
    }
    int ExportLog(int controllerIndex) override
    {
        exports.append(controllerIndex);
        return exportResult;
    }
    void CloseFormatYDialog() override { ++formatYCloses; }
    void CloseModifyParametersDialog() override { ++modifyParametersCloses; }
};
