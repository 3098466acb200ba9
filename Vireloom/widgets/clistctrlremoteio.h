#pragma once

#include <QTreeWidget>

namespace vireloom {

/// \brief The list of the Remote I/O window: five columns the module plug-ins fill with their rows.
///
/// The plug-ins receive it as a plain QTreeWidget. A right click does not select anything; it is
/// reported to the owner with its screen position.
class CListCtrlRemoteIO : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { ColumnModule, ColumnIo, ColumnVariable, ColumnData, ColumnRemarks, ColumnCount };
    /// The first row of a module's block holds the block's key ("number:type.revision") in its
    /// module column under this role; the other rows hold none.
    static constexpr int BlockKeyRole = Qt::UserRole;

    explicit CListCtrlRemoteIO(QWidget* parent = nullptr);

signals:
    /// A right click in the list, at this screen position (the list's context-menu message).
    void listContextMenu(const QPoint& screenPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace vireloom
