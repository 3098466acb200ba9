/*
 * Lets the Remote I/O window run in tests without the main application, by answering both the
 * window's host interface and that of the record manager it owns. What the window sets is kept in
 * public fields, which a test can fill beforehand or read afterwards. Requests that would act on
 * the rest of the program are counted or listed, and those of no interest here do nothing.
 */
#pragma once
// The application as the Remote I/O window sees it, with the records of a real network manager.

#include <QString>

#include <string>
#include <vector>

#include "core/records/moorwarden.h"
#include "core/records/recordhost.h"
#include "remoteio/remoteiohost.h"

namespace vireloom {

class FakeRemoteIoHost : public RemoteIoHost, public RecordHost {
public:
    // The manager is already constructed when the body runs, so it can be given this object as its
    // host.
    FakeRemoteIoHost() { m_manager.SetHost(this); }

    Moorwarden& Manager() override { return m_manager; }
    std::vector<std::string> ControllerList() const override { return entries; }
    void SetControllerList(const std::vector<std::string>& list) override { entries = list; }
    int PollInterval() const override { return pollInterval; }
    void SetPollInterval(int seconds) override
    {
        pollInterval = seconds;
        // Keeps the order of the changes made through the setter; a test that writes pollInterval
        // directly leaves no trace here.
        intervalsSet.push_back(seconds);
    }
    void RaisePollNow() override { ++pollNowRaised; }
    void SetRemoteIoShown(bool isShown) override { shown = isShown; }
    QString StatusText() const override { return status; }
    void SetStatusText(const QString& text) override { status = text; }
    void SetStatusText(const std::string& text) override { status = QString::fromStdString(text); }
    bool WaitCursorShown() override { return waitCursor; }
    bool FullMode() const override { return fullMode; }
    bool ControlPanelVisible() const override { return controlPanelVisible; }
    void ShowControlPanel() override { ++controlPanelShown; }
    void ShowWindows(int show, int hide) override { windowsShown.push_back({show, hide}); }
    void OpenHistory() override {}
    void OpenProcess() override {}
    int ShutDown(QWidget*) override
    {
        ++shutDowns;
        return shutDownAnswer;
    }
    void EndProgram() override { ++programEnded; }
    void ConfigureController(const std::string& name, const std::string& address) override
    {
        configured.push_back(name + " " + address);
        // Catches the interval in force while the dialog would be open; it stays -1 if no dialog
        // was asked for.
        intervalDuringDialog = pollInterval;
    }
    void PostRefreshView(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    std::vector<std::string> entries;
    int pollInterval = 10;
    std::vector<int> intervalsSet;
    int pollNowRaised = 0;
    bool shown = false;
    QString status;
    bool waitCursor = false;
    bool fullMode = true;
    bool controlPanelVisible = true;
    int controlPanelShown = 0;
    std::vector<std::pair<int, int>> windowsShown;
    int shutDowns = 0;
    int shutDownAnswer = 0;
    int programEnded = 0;
    std::vector<std::string> configured;
    int intervalDuringDialog = -1;

private:
    // Declared last and so destroyed first, while the fields its host calls use still exist.
    Moorwarden m_manager;
};

} // namespace vireloom
