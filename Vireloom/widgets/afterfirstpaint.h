#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vireloom {

/// \brief Runs a window's read of a controller once the window is on screen: after its first
/// paint each time it is shown, so that a slow or silent controller never leaves it blank.
///
/// Should the window system not paint the window at all, the read does not wait longer than a
/// moment. A window hidden before then has nothing read.
class AfterFirstPaint : public QObject {
    Q_OBJECT
public:
    AfterFirstPaint(QWidget* window, std::function<void()> read);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runRead();

    std::function<void()> m_read;
    bool m_armed = false;
};

} // namespace vireloom
