#pragma once

#include "outputswitcher.h"

#include <QDialog>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace vireloom {

class ModuleSession;

/// Switches a module's outputs by hand, and sets whether each is used and on by default. There is
/// no OK: a changed flag is written to the module at once, and Close ends the dialog.
class DlgChangeOutputs : public QDialog {
    Q_OBJECT

public:
    DlgChangeOutputs(ModuleSession& session, QWidget* parent);

    /// \brief The points in the dialog, in the order of its rows.
    static std::vector<int> outputPoints(const ModuleType& type);

private:
    struct OutputRow {
        int point;
        QCheckBox* used;
        QAbstractButton* defaultOn;  // a check box, or the "Default on" radio button
        QAbstractButton* defaultOff; // the "Default off" radio button; nullptr with check boxes
        QPushButton* turnOn;
        QLineEdit* state;
        QPushButton* refresh;
    };

    void addRow(int point);
    void loadFromSheet();
    void storeToSheet();
    void postUpdateControls();
    void onUpdateControls();
    void showStates();

    ModuleSession& m_session;
    OutputSwitcher m_switcher;
    QGridLayout* m_grid;
    std::vector<OutputRow> m_rows;
};

}  // namespace vireloom
