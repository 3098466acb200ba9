/*
 * Carries out the reads and the one parameter write that Controller forwards through ForwardRead,
 * each on a link built for that single call. Nothing is kept here between calls: the link and the
 * reader on top of it are gone on return, so whatever must last has to be in the record or in the
 * caller's arguments. Most results pass through unchanged; the log record and identity reads copy
 * their fields out only on success.
 */
#include "recordreads.h"

#include "controlleridentity.h"
#include "controllerlog.h"
#include "controllerreadlink.h"
#include "core/protocol/receivedname.h"
#include "core/records/controller.h"
#include "core/records/moorwarden.h"
#include "parameterreads.h"
#include "programreader.h"

namespace vireloom {

int RecordReads::RequestLogInfo(Controller& controller)
{
    ControllerReadLink link(controller);
    // The same link fills both constructor arguments, so it must outlive the temporary log object.
    return ControllerLog(link, link).RequestLogInfo();
}

int RecordReads::ReadLogRecord(Controller& controller, int index, int& year, int& month, int& day, int& hour,
                               int& minute, std::vector<int>& values)
{
    ControllerReadLink link(controller);
    LogRecord record;
    // Any result from 0 up counts as success and becomes 0; a negative one becomes -1 and leaves
    // all the caller's outputs as they were.
    if (ControllerLog(link, link).ReadLogRecord(index, record) < 0)
        return -1;
    year = record.year;
    month = record.month;
    day = record.day;
    hour = record.hour;
    minute = record.minute;
    values = std::move(record.values);
    return 0;
}

int RecordReads::ReadLogRecords(Controller& controller, int from, int to,
                                const std::function<bool(const LogRecord&)>& take)
{
    ControllerReadLink link(controller);
    return ControllerLog(link, link).ReadLogRecords(from, to, take);
}

int RecordReads::GetLogTimes(Controller& controller, std::span<int64_t> times)
{
    ControllerReadLink link(controller);
    return ControllerLog(link, link).GetLogTimes(times);
}

int RecordReads::GetLogSeries(Controller& controller, const std::string& name, std::span<int32_t> values, int& count)
{
    // The lambda returns a copy of the names, and its read lock ends with it. Held during the read
    // below, that lock would stand in the way of record changes that need the write lock, such as
    // StoreLogPage.
    const std::vector<std::string> columns = [&controller] {
        const auto lock = controller.Manager().ReadLock();
        return controller.LogColumnNames();
    }();
    ControllerReadLink link(controller);
    return ControllerLog(link, link).GetLogSeries(name, columns, values, count);
}

int RecordReads::RecordAddress(Controller& controller, int index)
{
    ControllerReadLink link(controller);
    return ControllerLog(link, link).RecordAddress(index);
}

int RecordReads::RecordPage(Controller& controller, int index)
{
    ControllerReadLink link(controller);
    return ControllerLog(link, link).RecordPage(index);
}

int RecordReads::ReadNumber(Controller& controller, int parameter, int& value)
{
    ControllerReadLink link(controller);
    return ParameterReads(link).ReadNumber(parameter, value);
}

int RecordReads::WriteNumbers(Controller& controller, int parameter, int value)
{
    ControllerReadLink link(controller);
    return ParameterReads(link).WriteNumbers(parameter, value);
}

int RecordReads::PeekExecution(Controller& controller, std::string& text, QObject* parentWindow)
{
    ControllerReadLink link(controller);
    return ParameterReads(link).PeekExecution(text, parentWindow);
}

int RecordReads::RequestIdentity(Controller& controller, std::string& name, uint32_t& hid, std::string& version,
                                 bool storeName)
{
    ControllerReadLink link(controller);
    ControllerIdentity identity;
    const int result = ControllerIdentity::Request(link, identity);
    // A result below 1 goes back as it is, with the outputs and the record's name untouched.
    if (result < 1)
        return result;
    name = identity.name;
    hid = identity.hid;
    version = identity.version;
    // The caller gets the name as received, while the record gets the sanitised form. SetName
    // takes the write lock itself, so no records lock may be held here.
    if (storeName)
        controller.SetName(ReceivedName::sanitised(identity.name));
    return result;
}

// The 4096 bytes must equal ProgramReader::kImageBytes (256 * 16); spans of different fixed sizes
// do not convert, so changing one alone stops the build.
int RecordReads::ReadProgram(Controller& controller, std::span<uint8_t, 4096> image, int& codeFlags,
                             std::vector<std::string>& names, std::string& error)
{
    ControllerReadLink link(controller);
    return ProgramReader(link).ReadProgram(image, codeFlags, names, error);
}

int RecordReads::ReadParameterBlocks(Controller& controller, std::vector<std::string>& names)
{
    ControllerReadLink link(controller);
    // A result of 0 means no names, unlike -1, which ForwardRead also gives when there are no
    // reads.
    return ProgramReader(link).ReadParameterBlocks(names);
}

} // namespace vireloom
