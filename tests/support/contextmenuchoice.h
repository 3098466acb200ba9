#pragma once
// Picks the entry of a context menu that begins with a text, once the menu is up (it opens only
// after the right click is handled): as the user picks it, with Return on the entry made active.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace vireloom::test {

inline void chooseFromContextMenu(const QString& text, bool& chosen)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text, &chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(text)) {
                chosen = true;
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
