#pragma once
// The window the request transport shows while a "Progress" call runs. The program creates one
// and registers it with Udp_SetProgressView; calls that finish quickly never show it.

#include "VireloomUdp.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace vireloom {

/// \brief A small progress window: the controller's address and how many requests are done.
class UdpProgressDialog : public QDialog, public UdpProgressView {
    Q_OBJECT
public:
    explicit UdpProgressDialog(QWidget* parent = nullptr);

    void begin(const std::string& address, int requestCount) override;
    void advance(int requestsDone) override;
    void end() override;

    /// How long a call runs before the window appears.
    static constexpr int kShowDelayMs = 300;

private:
    void showOverActiveWindow();
    void updateCount(int requestsDone);

    QLabel* m_addressLabel;
    QLabel* m_countLabel;
    QProgressBar* m_progressBar;
    QTimer m_showTimer;
    int m_requestCount = 0;
    int m_depth = 0;
};

} // namespace vireloom
