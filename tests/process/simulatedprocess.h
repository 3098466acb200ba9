#pragma once
// A simulated network of controllers that run programs, the network manager's records of them,
// and the helpers the window tests share: request counts, and acting on a modal dialog once it
// has appeared.

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/protocol/usernotices.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "network.h"
#include "widgets/messagebox.h"

namespace vireloom::test {

/// A program whose parameters are its variables; inputs without a module read as errors.
inline std::string ProgramWithVariables(int count, const std::string& prefix)
{
    std::string source = "input AirTemp;\noutput Heater;\nvar ";
    for (int i = 0; i < count; ++i)
        source += (i ? ", " : "") + prefix + std::to_string(i) + " = " + std::to_string(i * 10);
    source += ";\nHeater = AirTemp < " + prefix + "0;\n";
    return source;
}

inline sim::ControllerDescription ControllerRunning(const std::string& name, const std::string& program)
{
    sim::ControllerDescription controller;
    controller.name = name;
    controller.programSource = program;
    return controller;
}

/// The core's boxes (the peek's busy box among them) through the program's one box road.
class BoxNoticeSink : public UserNoticeSink {
public:
    BoxNoticeSink() { UserNotices::setSink(this); }
    ~BoxNoticeSink() override { UserNotices::setSink(nullptr); }
    void showMessageBox(const UserNotice& notice) override
    {
        MessageBox::show(QApplication::activeWindow(), MessageBox::Icon::Warning, notice.caption, notice.text);
    }
    void beep() override {}
    void logEvent(const QString&) override {}
};

class SimulatedProcess {
public:
    explicit SimulatedProcess(std::vector<sim::ControllerDescription> controllers)
    {
        sim::NetworkDescription description;
        description.controllers = std::move(controllers);
        network = std::make_unique<sim::Network>(description);
        // The programs scan only when a test moves the clock: values stay as the test left them.
        network->clock().setManual(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        network->start();
        manager.SetReads(&reads);
        for (int i = 0; i < network->controllerCount(); ++i)
            manager.AddController(Entry(i));
    }

    std::string Entry(int i)
    {
        return network->withController(i, [](sim::ControllerState& s) { return s.name; }) + " ("
               + network->controllerAddress(i) + ")";
    }

    /// Peeks begun at any controller so far.
    int Peeks() const
    {
        int peeks = 0;
        for (int i = 0; i < network->controllerCount(); ++i)
            peeks += Requests(i, "<47 0>");
        return peeks;
    }

    int Requests(int controller, const std::string& prefix) const
    {
        const std::vector<std::string> texts = network->requestLog().texts(controller);
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.rfind(prefix, 0) == 0;
        }));
    }

    int Parameter(int controller, int position)
    {
        return network->withController(controller, [position](sim::ControllerState& s) {
            return static_cast<int>(s.parameters.at(static_cast<size_t>(position)));
        });
    }

    void SetParameter(int controller, int position, int value)
    {
        network->withController(controller, [position, value](sim::ControllerState& s) {
            s.parameters.at(static_cast<size_t>(position)) = static_cast<int16_t>(value);
        });
    }

    /// The peek of controller \a i answers \a text as its only block.
    void ServePeek(int i, const std::string& text)
    {
        sim::Faults faults;
        faults.command = 47;
        faults.replace = sim::Faults::kAlways;
        faults.replacement = text;
        network->setFaults(i, faults);
    }

    /// Controller \a i loses every request of \a command (0: every request).
    void Silence(int i, int command = 0)
    {
        sim::Faults faults;
        faults.command = command;
        faults.drop = sim::Faults::kAlways;
        network->setFaults(i, faults);
    }

    BoxNoticeSink notices;
    std::unique_ptr<sim::Network> network;
    RecordReads reads;
    Moorwarden manager;
};

inline QString Cell(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

/// The row whose Name column (column 1 of the value lists) reads \a name, or -1.
inline int RowNamed(const QTableWidget* list, const QString& name)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (Cell(list, row, 1) == name)
            return row;
    }
    return -1;
}

/// Saves a picture of \a window for a person to look at.
inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name);
}

/// Runs \a act on the visible top-level window named \a objectName as soon as it is there and
/// \a ready says so; polled from the event loop, so it works inside a modal run.
inline void WhenShown(const QString& objectName, std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, objectName, ready, act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == objectName && window->isVisible() && ready(window)) {
                poll->stop();
                poll->deleteLater();
                act(window);
                return;
            }
        }
    });
    poll->start(10);
}

} // namespace vireloom::test
