#pragma once
// The program's road to the program editor, for every window that opens it (the controller
// configuration dialog's program Advanced): the editor on one controller's record, with that
// record's access check, the application's clock and event log, and for the code wizard the main
// window's name service and the two folder settings.

#include <string>

class QWidget;

namespace vireloom {

class DlgControlPanel;
class ManagerApp;

class ProgramEditorOpener {
public:
    ProgramEditorOpener(ManagerApp& app, DlgControlPanel& panel);

    /// \brief Runs the editor modally over \a parent for the controller; its result (the setup
    /// wizard's step counts on OK).
    int Run(QWidget* parent, const std::string& name, const std::string& addressText) const;

private:
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
