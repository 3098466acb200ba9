#pragma once

#include "core/process/programparameter.h"

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QLabel;

namespace vireloom {

class EditableListCtrl;
class Moorwarden;

/// \brief "Vireloom -- Modify parameters": every parameter of one controller's running program in
/// an editable list, typed in decimal or hexadecimal, saved to and loaded from parameter files.
///
/// It sends nothing itself: after OK its opener writes the values the user changed. The
/// parameters are read from a fresh peek once the dialog has painted.
class DlgModifyParameters : public QDialog {
    Q_OBJECT
public:
    /// Rows of the list; parameters beyond them have none but are kept, filed and written.
    static constexpr int RowCount = 128;

    /// \brief The editor of the parameters of controller \a controllerIndex (a valid index).
    DlgModifyParameters(Moorwarden& manager, int controllerIndex, QWidget* parent);

    /// \brief The parameters' values as the user left them.
    std::vector<int> Values() const;
    /// \brief The values as the controller reported them when the editor read them.
    const std::vector<int>& ReadValues() const { return m_readValues; }
    /// \brief The entry of the controller the parameters were read from.
    const std::string& ControllerEntry() const { return m_entry; }

private:
    void buildWindow();
    void buildList();
    void Fill();
    bool ReadParameters();
    int shownParameters() const;
    void showParameterRow(int row);
    void OnCellEdited(int row, int column);
    void OnWriteToFile();
    void OnReadFromFile();

    Moorwarden& m_manager;
    int m_index;
    std::string m_entry;
    QString m_name;
    QString m_address;
    std::vector<ProgramParameter> m_parameters;
    std::vector<int> m_readValues;
    // What each row's Value cell showed last: an edit that leaves it so changes nothing.
    QStringList m_shownValues;
    QLabel* m_title = nullptr;
    EditableListCtrl* m_list = nullptr;
};

} // namespace vireloom
