#pragma once
// The first read of a dialog that asks a controller: it runs once, 100 ms after the dialog was
// first shown, so the dialog is on screen before the first request goes out.
//
//     m_firstRead = new FirstReadTimer(this, [this] { FirstRead(); });

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace vireloom {

class FirstReadTimer : public QObject {
public:
    /// Watches \a dialog (its child) and calls \a read once after its first show.
    FirstReadTimer(QWidget* dialog, std::function<void()> read);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer m_timer;
    std::function<void()> m_read;
    bool m_queued = false;
};

} // namespace vireloom
