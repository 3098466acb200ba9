#pragma once

#include <QPlainTextEdit>

namespace vireloom {

/// \brief The Control Panel's read-only box that echoes every event-log entry of the run.
///
/// A new line keeps the view where the user left it, unless the view was within five lines of the
/// end; then the newest lines are shown.
class ActivityBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int FollowDistance = 5;

    explicit ActivityBox(QWidget* parent = nullptr);

    void AppendLine(const QString& text);
};

} // namespace vireloom
