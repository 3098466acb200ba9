#pragma once

#include <functional>
#include <mutex>

#include "appsettings.h"

namespace vireloom {

/// \brief The settings shared by the user interface and the worker threads: readers take a copy,
/// writers change them under the same lock, so no thread ever sees a string half written.
class LiveSettings {
public:
    /// \brief A copy of every setting as it stands.
    AppSettings snapshot() const;
    /// \brief Replaces every setting.
    void replace(const AppSettings& settings);
    /// \brief Changes settings in place under the lock (keep the change short: no waits inside).
    void update(const std::function<void(AppSettings&)>& change);

private:
    mutable std::mutex m_mutex;
    AppSettings m_settings;
};

} // namespace vireloom
