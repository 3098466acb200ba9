#pragma once

#include "controllerlink.h"
#include "logstore.h"

namespace vireloom {

class Controller;

/// The reads' view of one controller record: its exchanges (the request transport with the record's
/// address text as entered, the record's own exchange, the block exchange), its status line and
/// wait cursor through the application's record host, and its log fields and image.
class ControllerReadLink : public ControllerLink, public LogStore {
public:
    explicit ControllerReadLink(Controller& controller) : m_controller(controller) {}

    int transact(const std::string& request, std::string& reply, int timeoutMs, int tries) override;
    int requestWithRetry(const std::string& request, std::string& reply, int timeoutMs, int tries) override;
    int requestBatchWithProgress(const std::vector<std::string>& requests, std::vector<std::string>& replies,
                                 int timeoutMs, int tries) override;
    int exchangeBlock(const std::string& request, BlockReply& reply, int timeoutMs) override;
    void setStatusText(const std::string& text) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

    std::optional<LogLayout> storedLayout() const override;
    void storeLayout(const LogLayout& layout) override;
    bool StoreLogPage(int page, const uint8_t* bytes) override;
    void InvalidateLogPage(int page) override;
    bool IsLogPageLoaded(int page) const override;
    int ReadLogByte(int address) const override;
    bool ReadLogBytes(int address, int count, uint8_t* out) const override;
    void postLogProgress(const QString& text) override;

private:
    Controller& m_controller;
};

} // namespace vireloom
