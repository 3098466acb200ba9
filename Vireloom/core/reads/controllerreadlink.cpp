/*
 * Connects the log, parameter and program reads to one controller record. Exchanges take two
 * routes: transact uses the record's own exchange, while the retrying, batch and block forms go
 * straight to the record's address text. Log geometry and pages pass through to the record, and
 * the geometry is checked again by LogLayout each time it is read back. Status, cursor and
 * progress calls do nothing when there is no host or window to receive them.
 */
#include "controllerreadlink.h"

#include "core/protocol/controllerreplies.h"
#include "core/protocol/datagramexchange.h"
#include "core/records/controller.h"
#include "core/records/moorwarden.h"
#include "core/records/recordhost.h"
#include "core/records/threadwait.h"

#include <QMetaObject>

namespace vireloom {

int ControllerReadLink::transact(const std::string& request, std::string& reply, int timeoutMs, int tries)
{
    // The record's result is passed on unchanged, so callers test for a negative value here, not
    // for 1 as with requestWithRetry.
    return m_controller.Transact(request, reply, timeoutMs, tries);
}

// The request transport's forms: the address text as entered, a fresh socket per try, and no share
// in the record's busy flag, so a poll of the same controller never eats a dialog's tries.
int ControllerReadLink::requestWithRetry(const std::string& request, std::string& reply, int timeoutMs, int tries)
{
    // Any positive result becomes 1, and zero or a negative one becomes 0, so callers can compare
    // with 1.
    return addressTransact(m_controller.AddressText(), request, reply, timeoutMs, tries, WaitOfThisThread()) > 0 ? 1
                                                                                                                 : 0;
}

int ControllerReadLink::requestBatchWithProgress(const std::vector<std::string>& requests,
                                                 std::vector<std::string>& replies, int timeoutMs, int tries)
{
    replies.clear();
    beginWaitCursor();
    for (const std::string& request : requests) {
        std::string reply;
        // Leaving the loop instead of the function keeps the wait cursor calls paired. Each
        // request gets the full number of tries for itself.
        if (requestWithRetry(request, reply, timeoutMs, tries) != 1)
            break;
        replies.push_back(std::move(reply));
    }
    endWaitCursor();
    // After a failure replies holds the answers before it, in request order: if the third of five
    // requests fails, two replies remain and the result is 0. An empty list of requests counts as
    // success.
    return replies.size() == requests.size() ? 1 : 0;
}

int ControllerReadLink::exchangeBlock(const std::string& request, BlockReply& reply, int timeoutMs)
{
    return blockExchange(m_controller.AddressText(), request, reply, timeoutMs, WaitOfThisThread());
}

void ControllerReadLink::setStatusText(const std::string& text)
{
    if (RecordHost* host = m_controller.Manager().Host())
        host->SetStatusText(text);
}

void ControllerReadLink::beginWaitCursor()
{
    if (RecordHost* host = m_controller.Manager().Host())
        host->BeginWaitCursor();
}

void ControllerReadLink::endWaitCursor()
{
    if (RecordHost* host = m_controller.Manager().Host())
        host->EndWaitCursor();
}

std::optional<LogLayout> ControllerReadLink::storedLayout() const
{
    // The read lock covers only the copying of the geometry; the checks below work on that copy
    // after the lock is released.
    const LogGeometry stored = [this] {
        const auto lock = m_controller.Manager().ReadLock();
        return m_controller.Geometry();
    }();
    LogOptions options;
    // The five fields below stand for the five numbers of a reply; with a lower count fromOptions
    // would refuse them.
    options.numbersRead = 5;
    options.flags = stored.logFlags;
    options.variableCount = stored.loggedCount;
    options.startAddress = stored.logStart;
    options.endAddress = stored.logEnd;
    options.writeAddress = stored.writeAddress;
    return LogLayout::fromOptions(options); // nothing before the first read: the record's end is 0
}

void ControllerReadLink::storeLayout(const LogLayout& layout)
{
    m_controller.SetLogGeometry(LogGeometry{layout.flags(), layout.loggedCount(), layout.recordCount(),
                                            layout.recordSize(), layout.start(), layout.end(),
                                            layout.writeAddress()});
    // Must come from the same layout as the geometry above. With 3 logged values a record takes 11
    // bytes, so in a wrapped log from 0 to 1100 with write address 0 the newest record starts at 0
    // - 11 + 1100 = 1089. A log without records stores -1.
    m_controller.SetNewestRecordAddress(layout.recordAddress(0));
}

bool ControllerReadLink::StoreLogPage(int page, const uint8_t* bytes)
{
    return m_controller.StoreLogPage(page, bytes);
}

void ControllerReadLink::InvalidateLogPage(int page)
{
    m_controller.InvalidateLogPage(page);
}

bool ControllerReadLink::IsLogPageLoaded(int page) const
{
    return m_controller.IsLogPageLoaded(page);
}

int ControllerReadLink::ReadLogByte(int address) const
{
    uint8_t byte = 0;
    // The unsigned byte widens to 0 to 255, so a stored 0xFF comes back as 255 and cannot be
    // mistaken for the -1 of a failed copy.
    return m_controller.CopyLogBytes(address, 1, &byte) ? byte : -1;
}

bool ControllerReadLink::ReadLogBytes(int address, int count, uint8_t* out) const
{
    return m_controller.CopyLogBytes(address, count, out);
}

// The history window shows the text; posted, so the fetch never waits for the window.
void ControllerReadLink::postLogProgress(const QString& text)
{
    // Qt looks the method up by this name at run time, so renaming it in the window still compiles
    // but the text no longer arrives.
    if (QObject* window = m_controller.ProgressWindow())
        QMetaObject::invokeMethod(window, "OnLogProgress", Qt::QueuedConnection, Q_ARG(QString, text));
}

} // namespace vireloom
