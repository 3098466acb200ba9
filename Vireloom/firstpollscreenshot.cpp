#include "firstpollscreenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace vireloom {

namespace {
// Time for the window to paint what it has just drawn.
constexpr int SettleMs = 200;
} // namespace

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

QString FirstPollScreenshot::PathOfTab(const QString& firstPath, const QString& tabText)
{
    // Only the name part, and only characters that are safe in any file name.
    QString name = tabText.section(QStringLiteral(" ("), 0, 0);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QFileInfo first(firstPath);
    return first.dir().filePath(QStringLiteral("%1-%2.png").arg(first.completeBaseName(), name));
}

void FirstPollScreenshot::OnPollDone()
{
    if (m_taken || m_window == nullptr || !m_window->isVisible())
        return;
    m_taken = true;
    // After the window has drawn the rows of this poll.
    QTimer::singleShot(SettleMs, this, [this] { SaveTab(0); });
}

QTabBar* FirstPollScreenshot::Tabs() const
{
    return m_window != nullptr ? m_window->findChild<QTabBar*>() : nullptr;
}

void FirstPollScreenshot::SaveTab(int tab)
{
    QTabBar* tabs = Tabs();
    const QString path = tab == 0 || tabs == nullptr ? m_path : PathOfTab(m_path, tabs->tabText(tab));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool saved = m_window != nullptr && m_window->grab().save(path, "PNG");
    std::fprintf(stderr, "%s %s\n", saved ? "screenshot saved:" : "screenshot NOT saved:", qPrintable(path));
    const int next = tab + 1;
    if (tabs == nullptr || next >= tabs->count()) {
        m_endProgram();
        return;
    }
    // The window draws the controller of the new tab at once, after its access check.
    tabs->setCurrentIndex(next);
    QTimer::singleShot(SettleMs, this, [this, next] { SaveTab(next); });
}

} // namespace vireloom
