/*
 * Runs one cell edit from the first key to the final report. Keys reach keyPressEvent, where a
 * move to another cell only asks the list to open an editor there. The editor closes itself in
 * focusOutEvent alone, which reports, hides and schedules deletion. m_cancelled decides whether a
 * report carries the text, and m_finished lets that closing happen once.
 */
#include "inplaceedit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "editablelistctrl.h"

namespace vireloom {

namespace {
// Tab walks the three columns of the parameter list and wraps to the neighbouring row.
constexpr int LastTabColumn = 2;
constexpr int TextWidthMargin = 5;
} // namespace

InPlaceEdit::InPlaceEdit(EditableListCtrl* list, int row, int column, const QString& initialText)
    : QLineEdit(list->viewport())
    , m_list(list)
    , m_row(row)
    , m_column(column)
{
    setObjectName(QStringLiteral("InPlaceEdit"));
    setFont(list->font());
    setMaxLength(EditableListCtrl::MaxCellText);
    // A menu would take the focus, and a focus loss ends the edit.
    setContextMenuPolicy(Qt::NoContextMenu);
    setText(initialText);
    selectAll();
}

/// \brief Reports the end of the edit to the list: with the text, or without when cancelled.
void InPlaceEdit::EndEdit()
{
    m_list->OnEndLabelEdit(m_row, m_column, m_cancelled ? std::nullopt : std::optional<QString>(text()));
}

/// \brief The list is going away: end without reporting.
void InPlaceEdit::Abandon()
{
    m_finished = true;
}

bool InPlaceEdit::event(QEvent* event)
{
    // The editor's keys reach it before the dialog's own handling (default button, Escape, Tab focus
    // chain) and before any shortcut.
    if (event->type() == QEvent::ShortcutOverride && isEditorKey(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt send the key as an ordinary press instead of firing a
        // shortcut.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // QLineEdit's own event handling would spend Tab on the focus chain before
            // keyPressEvent saw it.
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void InPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (moveByKey(event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndEdit();
        // The text is already reported; with this set, the focus loss caused below makes
        // focusOutEvent send std::nullopt after it.
        m_cancelled = true;
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Escape:
        m_cancelled = true;
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept(); // acted on when the key is released
        return;
    default:
        QLineEdit::keyPressEvent(event);
        if (!event->text().isEmpty())
            widenToText();
    }
}

void InPlaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        moveByPage(event->key());
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void InPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_finished)
        return;
    // Set before the report, so a further focus loss during EndEdit or hide cannot start a second
    // one.
    m_finished = true;
    EndEdit();
    hide();
    deleteLater();
}

bool InPlaceEdit::isEditorKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return event->modifiers().testFlag(Qt::ControlModifier);
    }
}

// Returns true when the key is used up, even with nowhere to go, as for Up in row 0; plain Home
// and End return false and move the cursor in the text.
bool InPlaceEdit::moveByKey(const QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_row > 0)
            moveTo(m_row - 1, m_column);
        return true;
    case Qt::Key_Down:
        moveTo(m_row + 1, m_column);
        return true;
    case Qt::Key_Home:
        if (!ctrl)
            return false;
        moveTo(0, m_column);
        return true;
    case Qt::Key_End:
        if (!ctrl)
            return false;
        moveTo(m_list->rowCount() - 1, m_column);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveByTab(event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    default:
        return false;
    }
}

// From row 2, column 2, Tab asks for row 3, column 0, and Shift+Tab there comes back; backwards
// from row 0, column 0 does nothing.
void InPlaceEdit::moveByTab(bool backwards)
{
    if (!backwards) {
        if (m_column < LastTabColumn)
            moveTo(m_row, m_column + 1);
        else
            moveTo(m_row + 1, 0);
    } else if (m_column > 0) {
        moveTo(m_row, m_column - 1);
    } else if (m_row > 0) {
        moveTo(m_row - 1, LastTabColumn);
    }
}

// Stops at the ends: with 8 rows and a page of 10, PageDown from row 3 aims at 13 and lands on 7,
// PageUp aims at -7 and lands on 0.
void InPlaceEdit::moveByPage(int key)
{
    const int page = m_list->RowsPerPage();
    if (key == Qt::Key_PageDown) {
        const int target = m_row + page;
        moveTo(target < m_list->rowCount() ? target : m_list->rowCount() - 1, m_column);
    } else {
        const int target = m_row - page;
        moveTo(target > 0 ? target : 0, m_column);
    }
}

void InPlaceEdit::moveTo(int row, int column)
{
    // A new editor takes the focus, which ends this one; an unusable cell leaves this one open.
    m_list->EditSubLabel(row, column);
}

// Grows only, up to the viewport's right edge: at x 40 in a viewport 120 wide, a wanted width of
// 100 gives min(140, 120) - 40 = 80, unless the editor is already wider.
void InPlaceEdit::widenToText()
{
    const int wanted = QFontMetrics(m_list->font()).horizontalAdvance(text()) + TextWidthMargin;
    if (wanted <= width())
        return;
    const int right = std::min(x() + wanted, m_list->viewport()->width());
    resize(std::max(width(), right - x()), height());
}

} // namespace vireloom
