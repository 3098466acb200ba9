#pragma once
// Answers a modal dialog that is about to open: looks every few milliseconds for a modal window
// of the given class and hands it to the answer once (the dialog may open only after a wait on
// the network or the serial port).

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace vireloom::test {

template <typename Dialog>
void whenModal(std::function<void(Dialog&)> answer)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

/// \brief As whenModal, for a dialog of no class the test knows (an outside library's), found by
/// its object name.
inline void whenModalNamed(const QString& objectName, std::function<void(QDialog&)> answer)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, objectName, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != objectName)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

} // namespace vireloom::test
