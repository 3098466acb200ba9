#pragma once

#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

#include "dialogfailure.h"

namespace vireloom {

/// \brief What one host dialog shows for each failing step: a message box, an event-log line, or
/// nothing (the default of every step).
class DialogFailureTable {
public:
    struct Entry {
        enum class Road { Silent, MessageBox, EventLog };
        Road road = Road::Silent;
        QString caption; ///< of the message box
        QString text;
    };

    /// \brief A table whose listed steps show an exclamation box \a caption with \a prefix and
    /// the step's tag; the others stay silent.
    static DialogFailureTable Boxes(const QString& caption, const QString& prefix,
                                    std::initializer_list<std::pair<DialogFailure, QString>> tags);

    void Set(DialogFailure failure, Entry entry);
    /// \brief The entry of a step; None and unknown steps are silent.
    const Entry& Report(DialogFailure failure) const;

private:
    std::array<Entry, static_cast<size_t>(DialogFailure::Count)> m_entries;
};

} // namespace vireloom
