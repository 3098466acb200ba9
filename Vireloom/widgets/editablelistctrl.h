#pragma once

#include <QPointer>
#include <QStringList>
#include <QTableWidget>

#include <optional>
#include <vector>

namespace vireloom {

class InPlaceEdit;

/// \brief A report-style list whose cells of editable columns are edited in place.
///
/// A click on a cell of column 1 onwards opens an InPlaceEdit; the arrow, page, Tab and Enter keys of
/// the editor move it between cells, and Down past the last row appends a row. Each end of an edit
/// is reported by cellEdited(), queued, so the owner reads the cell after it holds the new text.
class EditableListCtrl : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int MaxCellText = 1023;

    explicit EditableListCtrl(QWidget* parent = nullptr);
    ~EditableListCtrl() override;

    void SetColumnEditable(int column, bool editable);
    bool IsColumnEditable(int column) const;
    InPlaceEdit* EditSubLabel(int row, int column);
    int GetRowTexts(int row, QStringList& texts) const;
    int UpdateRowTexts(int row, const QStringList& texts);
    int InsertRow(int row, const QStringList& texts);
    int HitTestEx(const QPoint& viewportPoint, int* column) const;
    int RowsPerPage() const;
    InPlaceEdit* CurrentEditor() const { return m_editor; }
    void OnEndLabelEdit(int row, int column, const std::optional<QString>& text);

signals:
    /// An edit is about to open (the owner's edit-started flag).
    void editStarted();
    /// An edit of the cell ended, with or without a new text; always delivered queued.
    void cellEdited(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    void scrollCellIntoView(int column);
    QRect editorRect(int row, int column) const;
    void endEditBeforeUserScroll();

    std::vector<quint32> m_editableColumns;
    QPointer<InPlaceEdit> m_editor;
};

} // namespace vireloom
