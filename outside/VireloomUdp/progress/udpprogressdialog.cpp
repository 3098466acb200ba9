/*
 * Shows one window for a run of requests, counts them off, and records whether the user asked to
 * stop. Calls nest through m_depth: the outermost begin sets the texts and starts a timer, and
 * only its matching end stops the timer and hides the window. Cancel does not stop anything
 * itself; it sets a flag that the request runner reads between waits and tries.
 */
#include "udpprogressdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vireloom {

UdpProgressDialog::UdpProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_addressLabel(new QLabel(this))
    , m_countLabel(new QLabel(this))
    , m_progressBar(new QProgressBar(this))
    , m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Vireloom"));
    setWindowModality(Qt::ApplicationModal);
    // Lets the button be found by name with findChild.
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    connect(m_cancelButton, &QPushButton::clicked, this, &UdpProgressDialog::requestCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_addressLabel);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_countLabel);
    layout->addWidget(buttons);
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
    // A range of 0 to 0 would turn the bar into Qt's endless busy display, so an empty list still
    // gets a maximum of 1.
    m_progressBar->setRange(0, std::max(requestCount, 1));
    updateCount(0);
    m_showTimer.start();
}

void UdpProgressDialog::advance(int requestsDone)
{
    // A nested call counts its own requests, which would spoil the outer call's figures.
    if (m_depth == 1)
        updateCount(requestsDone);
}

void UdpProgressDialog::end()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    // Without this, a call that ends before the delay is over would still bring the window up
    // afterwards.
    m_showTimer.stop();
    hide();
}

void UdpProgressDialog::setCancellable(bool cancellable)
{
    m_cancellable = cancellable;
    // The only place that clears a cancel: begin leaves it set, so later calls send nothing until
    // this runs.
    m_cancelRequested = false;
    m_cancelButton->setVisible(cancellable);
    m_cancelButton->setEnabled(true);
}

bool UdpProgressDialog::cancelRequested() const
{
    return m_cancellable && m_cancelRequested;
}

bool UdpProgressDialog::takesInput() const
{
    return m_cancellable && isVisible();
}

void UdpProgressDialog::reject()
{
    // QDialog's own reject would hide the window while the call still runs.
    if (m_cancellable)
        requestCancel();
}

void UdpProgressDialog::requestCancel()
{
    m_cancelRequested = true;
    m_cancelButton->setEnabled(false);
    m_countLabel->setText(QStringLiteral("Stopping..."));
}

// Above the window that waits, and centred on it. The window is not made our parent: it may go
// while we live (a plug-in's dialog), and it would take us with it.
void UdpProgressDialog::showOverActiveWindow()
{
    QWidget* waiting = QApplication::activeWindow();
    if (waiting == this)
        waiting = nullptr;
    if (waiting != nullptr) {
        // Creates the native window, since windowHandle is null before the first show.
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
    // With 3 requests, 1 done shows "Request 2 of 3"; 3 done would give 4 and is held at 3.
    const int current = std::min(requestsDone + 1, m_requestCount);
    m_countLabel->setText(QStringLiteral("Request %1 of %2").arg(current).arg(m_requestCount));
}

} // namespace vireloom
