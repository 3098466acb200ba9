#pragma once
// The grower's way into a controller's dialogs in the program's composition: an entry of the
// Remote I/O window's context menu.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace vireloom::test {

/// \brief Picks the menu entry that begins with \a text once the context menu is up; \a chosen
/// (when given) tells whether it was there.
inline void chooseFromContextMenu(const QString& text, bool* chosen = nullptr)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text, chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(text)) {
                if (chosen != nullptr)
                    *chosen = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    poll->start();
}

} // namespace vireloom::test
