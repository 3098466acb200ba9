/*
 * Each create method passes ownership of a new view to its caller and leaves a plain pointer to it
 * in a public member, where the test reads what the view recorded. Those pointers are null until
 * creation and must not be used once the owner has destroyed the view. Wizard and report runs are
 * counted.
 */
#pragma once
// Builds fake views for the panel and keeps pointers to them; the wizard runs a test's action.

#include <functional>

#include "fakeview.h"
#include "panel/panelviewfactory.h"

class FakeViewFactory : public vireloom::PanelViewFactory {
public:
    bool withViews = true;
    FakeView* remoteIo = nullptr;
    FakeView* history = nullptr;
    FakeView* process = nullptr;
    int wizardRuns = 0;
    int reportRuns = 0;
    std::function<void()> wizardAction;

    std::unique_ptr<vireloom::RemoteIoView> createRemoteIo(vireloom::DlgControlPanel&) override
    {
        return make(remoteIo, QStringLiteral("Vireloom Monitor and Remote I/O"));
    }
    std::unique_ptr<vireloom::HistoryView> createHistory(vireloom::DlgControlPanel&) override
    {
        return make(history, QStringLiteral("Vireloom Controller Logs"));
    }
    std::unique_ptr<vireloom::ProcessView> createProcess(vireloom::DlgControlPanel&) override
    {
        return make(process, QStringLiteral("Vireloom Process View"));
    }
    void runSetupWizard(vireloom::DlgControlPanel&) override
    {
        ++wizardRuns;
        // Calling an empty std::function throws, so a test without an action gets only the count.
        if (wizardAction)
            wizardAction();
    }
    void runReports() override { ++reportRuns; }

private:
    // The pointer member comes in by reference, so one body serves all three views. With withViews
    // off the member is left untouched.
    std::unique_ptr<FakeView> make(FakeView*& kept, const QString& title)
    {
        if (!withViews)
            return nullptr;
        auto view = std::make_unique<FakeView>(title);
        kept = view.get();
        return view;
    }
};
