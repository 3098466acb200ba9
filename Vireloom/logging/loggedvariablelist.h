#pragma once

#include <QTreeWidget>

#include <vector>

namespace vireloom {

struct LoggedVariableRow;

/// \brief The list of the data-logging dialog's variables: I/O Module, Variable, Type, Used and
/// Logged, one row per named point with an empty row before each further module.
class LoggedVariableList : public QTreeWidget {
    Q_OBJECT

public:
    explicit LoggedVariableList(QWidget* parent);

    /// \brief Empties the list, sets its columns afresh and shows \a rows.
    void Show(const std::vector<LoggedVariableRow>& rows);
    /// \brief The Logged cell of one row: "yes" or empty.
    void ShowLogged(int row, bool logged);

signals:
    /// A cell was double-clicked.
    void cellDoubleClicked(int row, int column);
};

} // namespace vireloom
