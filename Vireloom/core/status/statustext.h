#pragma once

#include <mutex>

#include <QString>

namespace vireloom {

/// \brief The latest status line of the controller exchanges, set from any thread and read by the
/// Remote I/O window; one lock covers the assignment and the copy.
class StatusText {
public:
    void set(const QString& text);
    QString get() const;

private:
    mutable std::mutex m_mutex;
    QString m_text;
};

} // namespace vireloom
