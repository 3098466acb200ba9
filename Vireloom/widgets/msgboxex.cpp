#include "msgboxex.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vireloom {

MsgBoxEx::MsgBoxEx(QWidget* parent)
    : QDialog(parent)
    , m_okButton(new QPushButton(QStringLiteral("OK"), this))
    , m_message(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Vireloom"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(260);
    m_okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addLayout(buttons);

    m_countdown.setInterval(1000);
    connect(m_okButton, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(&m_countdown, &QTimer::timeout, this, &MsgBoxEx::OnTimer);
}

/// \brief Runs the box; 1 when the user pressed OK, 2 when the time ran out or Escape was pressed.
int MsgBoxEx::Show(const QString& text, const QString& caption, int seconds)
{
    m_secondsLeft = seconds;
    m_text = text;
    m_caption = caption;
    OnInitDialog();
    return exec();
}

/// \brief Length of one count-down step; tests shorten it.
void MsgBoxEx::setTickInterval(int milliseconds)
{
    m_countdown.setInterval(milliseconds);
}

/// \brief Ends the box and its count-down.
void MsgBoxEx::done(int result)
{
    m_countdown.stop();
    QDialog::done(result);
}

/// \brief Escape and the close box answer Cancel, like the running out of time.
void MsgBoxEx::reject()
{
    done(ResultCancel);
}

void MsgBoxEx::OnInitDialog()
{
    // The texts are set at once, so the box never shows a stale text during its first second.
    setWindowTitle(m_caption);
    m_message->setText(m_text);
    m_countdown.start();
}

void MsgBoxEx::OnTimer()
{
    --m_secondsLeft;
    m_okButton->setText(QStringLiteral("OK (%1)").arg(m_secondsLeft));
    if (m_secondsLeft <= 0)
        done(ResultCancel);
}

} // namespace vireloom
