#include "editablelistctrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "inplaceedit.h"

namespace vireloom {

namespace {
constexpr int MinimumEditableWidth = 5;
const QString UnnamedRowText = QStringLiteral("[?]");
} // namespace

EditableListCtrl::EditableListCtrl(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // An owner may hide a column by giving it a width of 0; such narrow columns are never edited.
    horizontalHeader()->setMinimumSectionSize(0);
    // A user's scroll ends an open edit: the list takes the focus from the editor.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, &EditableListCtrl::endEditBeforeUserScroll);
}

EditableListCtrl::~EditableListCtrl()
{
    if (m_editor) {
        m_editor->Abandon();
        delete m_editor;
    }
}

/// \brief Marks a column editable or not; columns never marked are not editable.
void EditableListCtrl::SetColumnEditable(int column, bool editable)
{
    if (column < 0)
        return;
    if (m_editableColumns.size() <= std::size_t(column))
        m_editableColumns.resize(std::size_t(column) + 1, 0);
    m_editableColumns[std::size_t(column)] = editable ? 1 : 0;
}

/// \brief True when cells of the column may be edited.
bool EditableListCtrl::IsColumnEditable(int column) const
{
    return column >= 0 && std::size_t(column) < m_editableColumns.size() && m_editableColumns[std::size_t(column)];
}

/// \brief Opens the cell editor on (row, column); a row one past the end is appended first.
/// Returns the editor, or none when the column cannot be edited or the row cannot be shown.
InPlaceEdit* EditableListCtrl::EditSubLabel(int row, int column)
{
    emit editStarted();
    QStringList texts;
    if (GetRowTexts(row, texts) == 0 || row < 0)
        return nullptr;
    if (row >= rowCount() && InsertRow(row, texts) < 0)
        return nullptr;
    scrollTo(model()->index(row, 0));
    if (column < 0 || column >= columnCount() || columnWidth(column) < MinimumEditableWidth
        || !IsColumnEditable(column))
        return nullptr;

    scrollCellIntoView(column);
    auto* editor = new InPlaceEdit(this, row, column, cellText(row, column));
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    const Qt::Alignment alignment =
        header ? Qt::Alignment(header->textAlignment()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    editor->setAlignment(alignment | Qt::AlignVCenter);
    editor->setGeometry(editorRect(row, column));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    m_editor = editor;
    return editor;
}

/// \brief The row's texts, one per column ("" where there is no cell); returns the column count.
int EditableListCtrl::GetRowTexts(int row, QStringList& texts) const
{
    texts.clear();
    for (int column = 0; column < columnCount(); ++column)
        texts.append(cellText(row, column));
    return columnCount();
}

/// \brief Sets the row's cells from the texts, touching only the cells whose text differs.
int EditableListCtrl::UpdateRowTexts(int row, const QStringList& texts)
{
    const int columns = std::min(int(texts.size()), columnCount());
    for (int column = 0; column < columns; ++column) {
        const QString text = texts.at(column).left(MaxCellText);
        if (cellText(row, column) != text)
            setCellText(row, column, text);
    }
    return columnCount();
}

/// \brief Inserts a row at the index (one past the last appends); an empty first text reads "[?]".
int EditableListCtrl::InsertRow(int row, const QStringList& texts)
{
    if (row < 0 || row > rowCount())
        return -1;
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        QString text = texts.value(column);
        if (column == 0 && text.isEmpty())
            text = UnnamedRowText;
        setCellText(row, column, text);
    }
    return row;
}

/// \brief The row under a point of the viewport, or -1; the column goes to *column.
int EditableListCtrl::HitTestEx(const QPoint& viewportPoint, int* column) const
{
    if (column)
        *column = 0;
    const int row = rowAt(viewportPoint.y());
    const int hitColumn = columnAt(viewportPoint.x());
    if (row < 0 || hitColumn < 0)
        return -1;
    if (column)
        *column = hitColumn;
    return row;
}

/// \brief Number of rows that fit in the visible area.
int EditableListCtrl::RowsPerPage() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

/// \brief The end of an edit: stores the text when there is one, then reports the cell.
void EditableListCtrl::OnEndLabelEdit(int row, int column, const std::optional<QString>& text)
{
    if (text)
        setCellText(row, column, text->left(MaxCellText));
    QMetaObject::invokeMethod(
        this, [this, row, column] { emit cellEdited(row, column); }, Qt::QueuedConnection);
}

void EditableListCtrl::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    int column = 0;
    const int row = HitTestEx(event->position().toPoint(), &column);
    // The first column names the row and is never edited by a click.
    if (row >= 0 && column > 0)
        EditSubLabel(row, column);
}

QString EditableListCtrl::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text().left(MaxCellText) : QString();
}

void EditableListCtrl::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void EditableListCtrl::scrollCellIntoView(int column)
{
    const int cellLeft = columnViewportPosition(column);
    if (cellLeft < 0 || cellLeft > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cellLeft);
}

QRect EditableListCtrl::editorRect(int row, int column) const
{
    const int left = columnViewportPosition(column) + 4;
    const int right = std::min(left + columnWidth(column) - 3, viewport()->width());
    return QRect(QPoint(left, rowViewportPosition(row)), QPoint(right - 1, rowViewportPosition(row) + rowHeight(row) - 1));
}

void EditableListCtrl::endEditBeforeUserScroll()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

} // namespace vireloom
