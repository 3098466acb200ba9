#pragma once

#include "core/process/processparameters.h"
#include "core/process/refreshgate.h"

#include <QDialog>
#include <QString>

namespace vireloom {

class ModifyParameterGroup;
class Moorwarden;
class PeekValueList;

/// \brief "Vireloom Peek": what the program running on one controller shows when peeked, with
/// one parameter changed in place. Opened by the program editor and the controller configuration.
///
/// The opener names the controller as its record has it and runs the dialog; nothing flows back.
/// A controller that is not in the network manager (any more) ends the dialog at once with
/// Rejected, before anything is shown or sent. The first peek comes once the dialog has painted.
class DlgPeek : public QDialog {
    Q_OBJECT
public:
    DlgPeek(Moorwarden& manager, const QString& controllerName, const QString& controllerAddress,
            QWidget* parent = nullptr);

    /// \brief Runs the dialog modally; Rejected at once when the controller is not found.
    int exec() override;

private:
    void buildWindow();
    QWidget* buildModifyGroup();
    void firstPeek();
    int controllerIndex() const;
    bool peekParse();
    void selectionStep();
    void OnModify();
    void modifyParameter(int index, int position);
    void OnRefresh();

    Moorwarden& m_manager;
    std::string m_name;
    std::string m_address;
    ProcessParameters m_parameters;
    RefreshGate m_gate;
    PeekValueList* m_list = nullptr;
    ModifyParameterGroup* m_modifyGroup = nullptr;
};

} // namespace vireloom
