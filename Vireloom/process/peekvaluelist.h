#pragma once

#include <QTableWidget>

namespace vireloom {

struct PeekParse;

/// \brief The value list of the Process window and the peek dialog: the rows of a peek text in
/// four columns, "Type", "Name", "Value" and "Hexadecimal".
class PeekValueList : public QTableWidget {
    Q_OBJECT
public:
    explicit PeekValueList(QWidget* parent = nullptr);

    /// \brief Deletes every row and column and inserts the four columns.
    void ResetColumns();
    /// \brief Replaces the rows by those of \a parse; values at least \a valueWidth characters wide.
    void ShowParse(const PeekParse& parse, int valueWidth);
    /// \brief Rewrites the Value and Hexadecimal cells of \a row.
    void SetValueCells(int row, const QString& value, const QString& hexadecimal);

private:
    void setCell(int row, int column, const QString& text);
};

} // namespace vireloom
