#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTabBar;
class QWidget;

namespace vireloom {

/// \brief For demos without a display: after the first poll that got answers, saves a picture of
/// a window, then of each further tab of its tab bar (the controllers of the Remote I/O window,
/// each drawn after its access check), and then ends the program through its own shut-down.
///
/// Armed only by VIRELOOM_SCREENSHOT_AFTER_POLL (the PNG file of the first tab; the others go
/// beside it as "<name>-<tab text up to " (">.png").
class FirstPollScreenshot : public QObject {
    Q_OBJECT
public:
    using EndProgram = std::function<void()>;

    FirstPollScreenshot(QWidget* window, QString path, EndProgram endProgram, QObject* parent = nullptr);

    /// \brief The file named by the environment, or empty when the knob is not set.
    static QString PathFromEnvironment();
    /// \brief Where the picture of a further tab goes.
    static QString PathOfTab(const QString& firstPath, const QString& tabText);

public slots:
    void OnPollDone();

private:
    void SaveTab(int tab);
    QTabBar* Tabs() const;

    QPointer<QWidget> m_window;
    QString m_path;
    EndProgram m_endProgram;
    bool m_taken = false;
};

} // namespace vireloom
