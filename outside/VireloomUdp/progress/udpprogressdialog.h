#pragma once
// The window the request transport shows while a "Progress" call runs. The program creates one
// and registers it with Udp_SetProgressView; calls that finish quickly never show it. It is
// modal while shown, so that when it offers Cancel the user's input can reach it and nothing else.

#include "VireloomUdp.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vireloom {

/// \brief A small progress window: the controller's address and how many requests are done.
class UdpProgressDialog : public QDialog, public UdpProgressView {
    Q_OBJECT
public:
    explicit UdpProgressDialog(QWidget* parent = nullptr);

    void begin(const std::string& address, int requestCount) override;
    void advance(int requestsDone) override;
    void end() override;
    void setCancellable(bool cancellable) override;
    bool cancelRequested() const override;
    bool takesInput() const override;

    /// How long a call runs before the window appears.
    static constexpr int kShowDelayMs = 300;

public slots:
    /// Esc: the same as Cancel where Cancel is offered; otherwise nothing, the call goes on.
    void reject() override;

private:
    void showOverActiveWindow();
    void updateCount(int requestsDone);
    void requestCancel();

    QLabel* m_addressLabel;
    QLabel* m_countLabel;
    QProgressBar* m_progressBar;
    QPushButton* m_cancelButton;
    QTimer m_showTimer;
    int m_requestCount = 0;
    int m_depth = 0;
    bool m_cancellable = false;
    bool m_cancelRequested = false;
};

} // namespace vireloom
