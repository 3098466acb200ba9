#pragma once

#include "core/records/controllerreads.h"

namespace vireloom {

/// \brief The dialogs' reads done on a controller record: each builds the record's read link and
/// hands it to the class that does that read (the log, the parameters, the program, the identity).
class RecordReads final : public ControllerReads {
public:
    int RequestLogInfo(Controller& controller) override;
    int ReadLogRecord(Controller& controller, int index, int& year, int& month, int& day, int& hour, int& minute,
                      std::vector<int>& values) override;
    int ReadLogRecords(Controller& controller, int from, int to,
                       const std::function<bool(const LogRecord&)>& take) override;
    int GetLogTimes(Controller& controller, std::span<int64_t> times) override;
    int GetLogSeries(Controller& controller, const std::string& name, std::span<int32_t> values,
                     int& count) override;
    int RecordAddress(Controller& controller, int index) override;
    int RecordPage(Controller& controller, int index) override;
    int ReadNumber(Controller& controller, int parameter, int& value) override;
    int WriteNumbers(Controller& controller, int parameter, int value) override;
    int PeekExecution(Controller& controller, std::string& text, QObject* parentWindow) override;
    int RequestIdentity(Controller& controller, std::string& name, uint32_t& hid, std::string& version,
                        bool storeName) override;
    int ReadProgram(Controller& controller, std::span<uint8_t, 4096> image, int& codeFlags,
                    std::vector<std::string>& names, std::string& error) override;
    int ReadParameterBlocks(Controller& controller, std::vector<std::string>& names) override;
};

} // namespace vireloom
