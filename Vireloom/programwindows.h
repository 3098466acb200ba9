#pragma once

#include <memory>

namespace vireloom {

class DemoPasswordAnswer;
class DlgControlPanel;
class ManagerApp;
class ProgramViewFactory;

/// \brief The program's windows on a started application: the Control Panel with the views the
/// factory builds, and the application's news (event lines, status text, refresh notices, tray
/// icon, a second copy's call) routed to them. main() runs it; the whole-program tests run the
/// same composition.
class ProgramWindows {
public:
    explicit ProgramWindows(ManagerApp& app);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    DlgControlPanel& panel() { return *m_panel; }
    /// \brief The Control Panel's modal run: the program's life.
    int Run();

private:
    void connectApplication(ManagerApp& app);

    std::unique_ptr<DemoPasswordAnswer> m_demoPasswords;
    std::unique_ptr<ProgramViewFactory> m_views;
    std::unique_ptr<DlgControlPanel> m_panel;
};

} // namespace vireloom
