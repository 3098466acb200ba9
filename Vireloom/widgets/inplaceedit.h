#pragma once

#include <QLineEdit>
#include <QString>

namespace vireloom {

class EditableListCtrl;

/// \brief The cell editor of an EditableListCtrl: lives until it loses the focus, then reports and goes.
class InPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    InPlaceEdit(EditableListCtrl* list, int row, int column, const QString& initialText);

    int row() const { return m_row; }
    int column() const { return m_column; }
    void EndEdit();
    void Abandon();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static bool isEditorKey(const QKeyEvent* event);
    bool moveByKey(const QKeyEvent* event);
    void moveByTab(bool backwards);
    void moveByPage(int key);
    void moveTo(int row, int column);
    void widenToText();

    EditableListCtrl* m_list;
    int m_row;
    int m_column;
    bool m_cancelled = false;
    bool m_finished = false;
};

} // namespace vireloom
