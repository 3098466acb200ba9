#pragma once
// Stands in for the history window that holds the graphs: it takes the queued status texts and
// graph commands, answers the new-graph dialog's controller change from a script, and deletes a
// graph on "remove" as the real window does.

#include "core/records/controller.h"
#include "core/records/moorwarden.h"
#include "history/graphsetupowner.h"
#include "history/graphwnd.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace vireloom::test {

class FakeHistoryWindow : public QWidget, public GraphSetupOwner {
    Q_OBJECT
public:
    Q_INVOKABLE void OnLogProgress(const QString& text) { statusTexts.push_back(text); }
    Q_INVOKABLE void OnGraphCommand(int command)
    {
        commands.push_back(command);
        if (command == 500)
            delete graph.data();
    }

    int OnControllerChanged(int controllerIndex) override
    {
        changedControllers.push_back(controllerIndex);
        return onControllerChanged ? onControllerChanged(controllerIndex) : 1;
    }

    QString LastStatus() const { return statusTexts.empty() ? QString() : statusTexts.back(); }

    std::vector<QString> statusTexts;
    std::vector<int> commands;
    std::vector<int> changedControllers;
    std::function<int(int)> onControllerChanged;
    QPointer<GraphWnd> graph;
};

} // namespace vireloom::test
