#pragma once

#include <QDialog>

namespace vireloom {

class ModuleSession;

/// Switches a module's outputs by hand over the session that the entry point has filled.
class DlgChangeOutputs : public QDialog {
    Q_OBJECT

public:
    DlgChangeOutputs(ModuleSession& session, QWidget* parent);

    ModuleSession& session() { return m_session; }

private:
    ModuleSession& m_session;
};

}  // namespace vireloom
