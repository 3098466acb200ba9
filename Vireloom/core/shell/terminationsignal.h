#pragma once

#include <QObject>

class QSocketNotifier;

namespace vireloom {

/// \brief Turns SIGTERM (a logout, a service stop) into a signal on the user-interface thread, so
/// the program can write its settings and end in order.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void terminationRequested();

private:
    static void onSignal(int number);
    void onNotified();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vireloom
