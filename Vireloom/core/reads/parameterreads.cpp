#include "parameterreads.h"

#include "controllerlink.h"
#include "protocol/replyparsers.h"
#include "protocol/timeoutscale.h"
#include "protocol/usernotices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdint>
#include <vector>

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
    if (m_link.requestWithRetry("<45 " + std::to_string(parameter) + ">", reply, kTimeoutMs, kTries) != 1)
        return 0;
    // "<OK>", "< ! >" or "<>" hold no number: taking them as 0 would report a value the controller never sent.
    std::vector<int64_t> numbers;
    if (ParseReplyNumbers(reply, numbers, 1, 10) < 1)
        return 0;
    value = static_cast<int>(numbers.front());
    return 1;
}

int ParameterReads::WriteNumbers(int parameter, int value)
{
    const std::string request = "<46 " + std::to_string(parameter) + " " + std::to_string(value & 0xFF) + " "
                                + std::to_string((value >> 8) & 0xFF) + ">";
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        std::string reply;
        if (m_link.requestWithRetry(request, reply, kTimeoutMs, kTries) == 1 && reply == "<OK>")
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
            if (parentWindow)
                UserNotices::failure(QStringLiteral("peek"),
                                     UserNotice{NoticeIcon::Exclamation,
                                                QStringLiteral("Vireloom - Peek at program execution"),
                                                QStringLiteral("Controller is busy...\r\n\r\nTry again."), 0});
            return 0;
        }
        text += answer;
        if (answer.size() < kFullPeekBlock)
            return 1;
    }
    return 1;
}

bool ParameterReads::readPeekBlock(int block, std::string& answer)
{
    const std::string request = "<47 " + std::to_string(block) + ">";
    for (int attempt = 0; attempt < kPeekRequestsPerBlock; ++attempt) {
        answer.clear();
        const bool answered = m_link.requestWithRetry(request, answer, kTimeoutMs, kTries) == 1;
        if (answered && !answer.empty() && answer != "<>")
            return true;
        if (answered && answer == "<>")
            pause(kNotReadyPauseMs);
    }
    return false;
}

// The controller needs time before the trace is ready; the window keeps painting meanwhile.
void ParameterReads::pause(int milliseconds)
{
    QDeadlineTimer until(scaledTimeoutMs(milliseconds));
    const bool eventThread = QCoreApplication::instance()
                             && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!until.hasExpired()) {
        if (eventThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, until.remainingTime())));
    }
}

} // namespace vireloom
