#pragma once

#include "core/process/processparameters.h"
#include "core/process/refreshgate.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <string>

class QLabel;
class QPushButton;
class QTabBar;

namespace vireloom {

class Controller;
class DlgModifyParameters;
class ModifyParameterGroup;
class PeekValueList;
class ProcessHost;

/// \brief "Vireloom Process View": for the controller of the selected tab, what its running
/// program shows when peeked (sections, values, parameters), with one parameter changed in place
/// (Modify) or all of them in the parameter editor (Advanced), and the PC's clock.
///
/// Modeless, created hidden by the Control Panel. Every show and hide reads the peek afresh, the
/// first one once the window has painted. A refresh never runs inside another: the exchanges and
/// boxes turn the event loop, so requests that come meanwhile are merged into one that runs after.
class DlgControllerView : public QDialog {
    Q_OBJECT
public:
    explicit DlgControllerView(ProcessHost& host, QWidget* parent = nullptr);
    ~DlgControllerView() override;

    /// \brief A refresh of \a kind: 0 rewrites the parameters' values, bit 0 also rebuilds the
    /// tabs and the columns, bit 0 or bit 1 reads the peek afresh and rebuilds the rows.
    void OnRefresh(int kind);
    /// \brief Ends an open parameter editor with Cancel; returns 1.
    int CloseModifyParametersDialog();

    /// \brief Close: the window is hidden and the Control Panel does not bring it back.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QWidget* buildModifyGroup();
    QLayout* buildButtonRow();
    QLayout* buildStatusRow();
    QPushButton* addButton(const QString& caption, const QString& objectName);
    void applyFrame();
    void queueRefresh(int kind);
    void leaveGate();
    void runRefresh(int kind);
    void showTabs(bool rebuild, int count);
    bool BuildVariableList();
    void showStoredValues();
    void peekFailed();
    void forgetParameters();
    void finishRefresh(int notedParameter);
    void OnModify();
    void modifyParameter(int position, int value);
    void OnAdvanced();
    void runEditor(int index);
    void writeEdited(const DlgModifyParameters& editor, int index);
    void OnTick();
    int selectedController() const;
    std::string entryOf(int index) const;

    ProcessHost& m_host;
    RefreshGate m_gate;
    ProcessParameters m_parameters;
    QPointer<DlgModifyParameters> m_editor;
    QTabBar* m_tabs = nullptr;
    PeekValueList* m_list = nullptr;
    ModifyParameterGroup* m_modifyGroup = nullptr;
    QPushButton* m_advanced = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_clock = nullptr;
    QTimer m_clockTimer;
};

} // namespace vireloom
