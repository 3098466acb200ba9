#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace vireloom {

/// \brief For demos without a display: after the first poll that got answers, saves a picture of
/// a window and then ends the program through its own shut-down.
///
/// Armed only by VIRELOOM_SCREENSHOT_AFTER_POLL (the PNG file to write).
class FirstPollScreenshot : public QObject {
    Q_OBJECT
public:
    using EndProgram = std::function<void()>;

    FirstPollScreenshot(QWidget* window, QString path, EndProgram endProgram, QObject* parent = nullptr);

    /// \brief The file named by the environment, or empty when the knob is not set.
    static QString PathFromEnvironment();

public slots:
    void OnPollDone();

private:
    QPointer<QWidget> m_window;
    QString m_path;
    EndProgram m_endProgram;
    bool m_taken = false;
};

} // namespace vireloom
