#include "udpprogressdialog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vireloom {

UdpProgressDialog::UdpProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_addressLabel(new QLabel(this))
    , m_countLabel(new QLabel(this))
    , m_progressBar(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Vireloom"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_addressLabel);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_countLabel);
    setMinimumWidth(320);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kShowDelayMs);
    connect(&m_showTimer, &QTimer::timeout, this, &UdpProgressDialog::showOverActiveWindow);
}

void UdpProgressDialog::begin(const std::string& address, int requestCount)
{
    // A call made while another one runs (from a timer, say) shares the window already up.
    if (m_depth++ > 0)
        return;
    m_requestCount = requestCount;
    m_addressLabel->setText(QStringLiteral("Talking to the controller at %1...").arg(QString::fromStdString(address)));
    m_progressBar->setRange(0, std::max(requestCount, 1));
    updateCount(0);
    m_showTimer.start();
}

void UdpProgressDialog::advance(int requestsDone)
{
    if (m_depth == 1)
        updateCount(requestsDone);
}

void UdpProgressDialog::end()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    m_showTimer.stop();
    hide();
}

// Above the window that waits, and centred on it. The window is not made our parent: it may go
// while we live (a plug-in's dialog), and it would take us with it.
void UdpProgressDialog::showOverActiveWindow()
{
    QWidget* waiting = QApplication::activeWindow();
    if (waiting == this)
        waiting = nullptr;
    if (waiting != nullptr) {
        winId();
        if (QWindow* window = windowHandle())
            window->setTransientParent(waiting->windowHandle());
        adjustSize();
        move(waiting->frameGeometry().center() - rect().center());
    }
    show();
    raise();
}

void UdpProgressDialog::updateCount(int requestsDone)
{
    m_progressBar->setValue(requestsDone);
    const int current = std::min(requestsDone + 1, m_requestCount);
    m_countLabel->setText(QStringLiteral("Request %1 of %2").arg(current).arg(m_requestCount));
}

} // namespace vireloom
