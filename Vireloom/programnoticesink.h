#pragma once

#include "core/protocol/usernoticesink.h"

namespace vireloom {

class ManagerApp;

/// \brief The program's side of the core's notices: message boxes through the program's one box
/// road (user-interface thread), the stop beep, and event-log lines to the application's log.
class ProgramNoticeSink final : public UserNoticeSink {
public:
    explicit ProgramNoticeSink(ManagerApp& app);

    void showMessageBox(const UserNotice& notice) override;
    void beep() override;
    void logEvent(const QString& text) override;

private:
    ManagerApp& m_app;
};

} // namespace vireloom
