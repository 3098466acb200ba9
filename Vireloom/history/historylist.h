#pragma once

#include <QTreeWidget>

namespace vireloom {

class HistoryListRows;
struct LogRecord;

/// The history window's list: the module, type and name of each logged variable, then four records
/// side by side, the oldest of them on the left and record p, the newest shown, on the right.
class HistoryList : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kRecordColumns = 4;

    explicit HistoryList(QWidget* parent = nullptr);

    /// \brief Every row goes; the seven columns start again with "---" over the records.
    void ResetColumns();
    void SetRows(const HistoryListRows& rows);
    /// \brief Record p+k in its column: the time in the header, each variable's value in its row.
    void ShowRecord(int k, const LogRecord& record, const HistoryListRows& rows);
    /// \brief Record p+k could not be read: "---" over an empty column.
    void ShowMissingRecord(int k, const HistoryListRows& rows);
    /// \brief The column that shows record p+k.
    static int RecordColumn(int k) { return 3 + kRecordColumns - 1 - k; }

    /// The rows in view, to bring them back after a refresh.
    struct View {
        int top = 0;
        int last = 0;
    };
    View RowsInView() const;
    void BringBack(const View& view);

private:
    void SetRecordHeader(int k, const QString& text);
};

} // namespace vireloom
