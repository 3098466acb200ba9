#pragma once
// The dialogs' reads of one controller: its log, its program parameters and peek text, its identity
// and its program. The reads room does them over the record's exchanges and log image; the record's
// operations of the same names only forward here, so the records know nothing of how a read goes.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QObject;

namespace vireloom {

class Controller;
struct LogRecord;

class ControllerReads {
public:
    virtual ~ControllerReads() = default;

    virtual int RequestLogInfo(Controller& controller) = 0;
    virtual int ReadLogRecord(Controller& controller, int index, int& year, int& month, int& day, int& hour,
                              int& minute, std::vector<int>& values) = 0;
    /// Records from index `from` down to `to`, each handed to take until one cannot be read or take
    /// declines; the number handed over.
    virtual int ReadLogRecords(Controller& controller, int from, int to,
                               const std::function<bool(const LogRecord&)>& take) = 0;
    virtual int GetLogTimes(Controller& controller, std::span<int64_t> times) = 0;
    virtual int GetLogSeries(Controller& controller, const std::string& name, std::span<int32_t> values,
                             int& count) = 0;
    virtual int RecordAddress(Controller& controller, int index) = 0;
    virtual int RecordPage(Controller& controller, int index) = 0;
    virtual int ReadNumber(Controller& controller, int parameter, int& value) = 0;
    virtual int WriteNumbers(Controller& controller, int parameter, int value) = 0;
    virtual int PeekExecution(Controller& controller, std::string& text, QObject* parentWindow) = 0;
    virtual int RequestIdentity(Controller& controller, std::string& name, uint32_t& hid, std::string& version,
                                bool storeName) = 0;
    virtual int ReadProgram(Controller& controller, std::span<uint8_t, 4096> image, int& codeFlags,
                            std::vector<std::string>& names, std::string& error) = 0;
    virtual int ReadParameterBlocks(Controller& controller, std::vector<std::string>& names) = 0;
};

} // namespace vireloom
