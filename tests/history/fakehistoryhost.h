/*
 * Lets a test run the History window against one object that is both its host and its name
 * service. Requests to controllers are noted and then sent through the real exchange, so even
 * those that fail can be checked, while questions about names are answered from the manager's
 * records at the moment they are asked. Calls that only inform the host end up in public counters
 * and lists for the test to read. The manager is held by reference and must outlive this object.
 */
#pragma once
// Stands in for the application and the Control Panel around the History window: the records of
// a test network, the main window's name answers taken from them, the application's exchange, and
// a record of what the window asked of the Control Panel.

#include "core/panel/nameservice.h"
#include "core/protocol/datagramexchange.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/records/threadwait.h"
#include "history/historyhost.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vireloom::test {

class FakeHistoryHost : public HistoryHost, public NameService {
public:
    explicit FakeHistoryHost(Moorwarden& manager) : m_manager(manager) {}

    Moorwarden& Manager() override { return m_manager; }
    NameService& Names() override { return *this; }
    bool FullMode() const override { return fullMode; }
    QString LogFolder() const override { return logFolder; }
    int Transact(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                 int tries) override
    {
        // One entry per call, however many tries the exchange is allowed.
        requests.push_back(request);
        return addressTransact(addressText, request, reply, timeoutMs, tries, WaitOfThisThread());
    }
    void LogEvent(const QString& text) override { events.push_back(text); }
    // A balance, not a total: it is back at zero once each begin has had its end.
    void BeginWaitCursor() override { ++waitCursor; }
    void EndWaitCursor() override { --waitCursor; }
    void WindowClosed() override { ++closed; }
    void ShowWindows(int showMask, int hideMask) override { shown.emplace_back(showMask, hideMask); }

    // Names are listed in index order, so a position in the list is also the controller's index in
    // the manager.
    void OnGetControllerNames(QStringList& names) override
    {
        names.clear();
        for (int c = 0; c < m_manager.Count(); ++c)
            names.append(latin1(m_manager.GetController(c).DisplayName()));
    }
    void OnGetInputNames(const QString& entry, QStringList& names) override
    {
        Names(entry, names, &Controller::GetInputNames);
    }
    void OnGetOutputNames(const QString& entry, QStringList& names) override
    {
        Names(entry, names, &Controller::GetOutputNames);
    }
    void OnGetLoggedNames(const QString& entry, QStringList& names) override
    {
        Names(entry, names, &Controller::GetLoggedNames);
    }

    bool fullMode = false;
    QString logFolder;
    std::vector<std::string> requests;
    std::vector<QString> events;
    std::vector<std::pair<int, int>> shown;
    int waitCursor = 0;
    int closed = 0;

private:
    // The member pointer picks which names are read, so the three questions share one lookup. The
    // list is cleared first, so an unknown entry yields an empty list and not the caller's old
    // contents.
    void Names(const QString& entry, QStringList& names,
               int (Controller::*read)(std::vector<std::string>&) const)
    {
        names.clear();
        const int index = m_manager.FindEntry(latin1Bytes(entry));
        if (index < 0)
            return;
        std::vector<std::string> found;
        (m_manager.GetController(index).*read)(found);
        for (const std::string& name : found)
            names.append(latin1(name));
    }

    Moorwarden& m_manager;
};

} // namespace vireloom::test
