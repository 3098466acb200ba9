#include "firstpollscreenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace vireloom {

FirstPollScreenshot::FirstPollScreenshot(QWidget* window, QString path, EndProgram endProgram, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_path(std::move(path))
    , m_endProgram(std::move(endProgram))
{
}

QString FirstPollScreenshot::PathFromEnvironment()
{
    return qEnvironmentVariable("VIRELOOM_SCREENSHOT_AFTER_POLL");
}

void FirstPollScreenshot::OnPollDone()
{
    if (m_taken || m_window == nullptr || !m_window->isVisible())
        return;
    m_taken = true;
    // After the window has drawn the rows of this poll.
    QTimer::singleShot(200, this, [this] {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        const bool saved = m_window != nullptr && m_window->grab().save(m_path, "PNG");
        std::fprintf(stderr, "%s %s\n", saved ? "screenshot saved:" : "screenshot NOT saved:", qPrintable(m_path));
        m_endProgram();
    });
}

} // namespace vireloom
