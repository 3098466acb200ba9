#pragma once
// The program's road to the reports window, for every window that opens it (the Control Panel's
// Reports button, the setup wizard): the window on the application, run modally without a parent.

namespace vireloom {

class ManagerApp;

class ReportsOpener {
public:
    explicit ReportsOpener(ManagerApp& app);

    /// \brief Runs the window; its result (it ends with its Close button).
    int Run() const;

private:
    ManagerApp& m_app;
};

} // namespace vireloom
