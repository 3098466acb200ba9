#pragma once

#include <QDialog>

namespace vireloom {

/// \brief Asks how to reset a module: Reset (outputs cleared, module restarted) or Revert (back
/// to its factory settings). Both end with OK; the revert flag tells them apart.
class DlgResetModuleOptions : public QDialog {
    Q_OBJECT
public:
    explicit DlgResetModuleOptions(QWidget* parent = nullptr);

    int RevertFlag() const { return m_revert; }

private:
    void OnRevert();

    int m_revert = 0;
};

} // namespace vireloom
