#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace vireloom {

/// \brief Moves and stretches a resizable window's controls with its edges.
///
/// For windows whose controls sit at fixed places. Windows built with Qt's layouts need none of
/// this. The minimum size is Qt's own: the window manager then keeps a window at least at its first
/// size and holds the opposite edge in place while an edge is dragged.
class DialogLayout : public QObject {
    Q_OBJECT
public:
    /// Anchor flags of AddControl.
    enum Anchor {
        KeepTop = 1,      ///< with FollowBottom: stretch vertically; alone: keep top and height as they are
        KeepLeft = 2,     ///< with FollowRight: stretch horizontally; alone: keep left and width as they are
        FollowBottom = 4, ///< alone: move with the bottom edge
        FollowRight = 8,  ///< alone: move with the right edge
        Repaint = 16,     ///< repaint the control after every layout
    };

    explicit DialogLayout(QObject* parent = nullptr);

    bool Init(QWidget* dialog, bool minimumSize);
    bool AddControl(QWidget* control, int flags);
    bool OnSize(const QSize& clientSize);

    static QRect AnchoredRect(const QRect& initial, const QRect& current, int flags, int dw, int dh);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct AnchoredControl {
        QPointer<QWidget> control;
        int flags;
        QRect initial;
    };

    QPointer<QWidget> m_dialog;
    QSize m_initialClientSize;
    std::vector<AnchoredControl> m_controls;
};

} // namespace vireloom
