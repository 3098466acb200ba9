/*
 * Reads and writes single parameters of a running program and collects its execution trace. Each
 * exchange goes through the link's retrying request, and the loops here add further attempts for
 * answers that arrive but are of no use. The trace is gathered block by block, with a pause
 * whenever the controller says it has nothing ready, so a peek can hold its caller for many
 * seconds.
 */
#include "parameterreads.h"

#include "controllerlink.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/timeoutscale.h"
#include "core/protocol/usernotices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace vireloom {

namespace {

constexpr int kTimeoutMs = 5000;
constexpr int kTries = 3;
constexpr int kWriteAttempts = 3;
constexpr int kPeekBlocks = 4;
constexpr int kPeekRequestsPerBlock = 6;
constexpr int kNotReadyPauseMs = 1000;
constexpr size_t kFullPeekBlock = 1024;

} // namespace

int ParameterReads::ReadNumber(int parameter, int& value)
{
    std::string reply;
    if (m_link.requestWithRetry(ControllerRequests::readParameter(parameter), reply, kTimeoutMs, kTries) != 1)
        return 0;
    // "<OK>", "< ! >" or "<>" hold no number: taking them as 0 would report a value the controller never sent.
    const auto number = ControllerReplies::parseSingleNumber(reply);
    if (!number)
        return 0;
    value = *number;
    return 1;
}

int ParameterReads::WriteNumbers(int parameter, int value)
{
    const std::string request = ControllerRequests::writeParameter(parameter, value);
    // These attempts multiply the link's own: 3 times 3 gives up to 9 tries. Any reply other than
    // the OK one also leads to another attempt, so the controller may receive the same write more
    // than once.
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        std::string reply;
        if (m_link.requestWithRetry(request, reply, kTimeoutMs, kTries) == 1 && ControllerReplies::isOk(reply))
            return 1;
    }
    return 0;
}

int ParameterReads::PeekExecution(std::string& text, QObject* parentWindow)
{
    text.clear();
    for (int block = 0; block < kPeekBlocks; ++block) {
        std::string answer;
        if (!readPeekBlock(block, answer)) {
            // Without a parent window the failure is reported by the return value alone.
            if (parentWindow)
                UserNotices::failure(QStringLiteral("peek"),
                                     UserNotice{NoticeIcon::Exclamation,
                                                QStringLiteral("Vireloom - Peek at program execution"),
                                                QStringLiteral("Controller is busy...\r\n\r\nTry again."), 0});
            return 0;
        }
        text += answer;
        // A block below 1024 bytes is the last one: sizes of 1024, 1024 and 300 end the peek after
        // three blocks with 2348 bytes.
        if (answer.size() < kFullPeekBlock)
            return 1;
    }
    return 1;
}

bool ParameterReads::readPeekBlock(int block, std::string& answer)
{
    const std::string request = ControllerRequests::peek(block);
    for (int attempt = 0; attempt < kPeekRequestsPerBlock; ++attempt) {
        // Cleared for each attempt, so that text from a rejected answer cannot be taken for part
        // of this block.
        answer.clear();
        const bool answered = m_link.requestWithRetry(request, answer, kTimeoutMs, kTries) == 1;
        const bool notReady = ControllerReplies::isNothingReady(answer);
        if (answered && !answer.empty() && !notReady)
            return true;
        // Only a controller that answered "not ready" is given time; after a missing or empty
        // answer the request is repeated at once.
        if (answered && notReady)
            pause(kNotReadyPauseMs);
    }
    return false;
}

// The controller needs time before the trace is ready; the window keeps painting meanwhile.
void ParameterReads::pause(int milliseconds)
{
    QDeadlineTimer until(scaledTimeoutMs(milliseconds));
    // Only the application's own thread handles window events here; another thread, or a process
    // without an application object, just sleeps.
    const bool eventThread = QCoreApplication::instance()
                             && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!until.hasExpired()) {
        // User input is held back until later, but timers and queued calls still run here, in the
        // middle of a peek.
        if (eventThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        // The sleep shrinks to the time left, so with 4 ms remaining it lasts 4 ms and not 10.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, until.remainingTime())));
    }
}

} // namespace vireloom
