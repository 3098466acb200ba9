/*
 * Keeps two separate 64 KB memories: what the controller holds, and the image the record has
 * cached. exchangeBlock() copies a page out of the first, StoreLogPage() puts a page into the
 * second, and the ReadLog functions see only the image. A test can therefore change the
 * controller's bytes and the image stays stale until the page is invalidated and fetched again.
 * Text requests all pass through answer(), which notes them and picks the reply.
 */
#pragma once
// An in-process stand-in for one controller record and its controller, for the reads' logic without
// a network: a 64 KB log memory written as a controller writes it, scripted text replies, and a
// count of every request. Tests that cross the wire use the simulator instead.

#include "core/reads/controllerlink.h"
#include "core/reads/loglayout.h"
#include "core/reads/logstore.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vireloom::test {

class FakeController : public ControllerLink, public LogStore {
public:
    // 0xFF marks bytes never written. IsLogPageLoaded() relies on it, so zeroed memories would
    // count as loaded.
    FakeController() { memory.fill(0xFF); image.fill(0xFF); }

    // The controller's side.
    std::array<uint8_t, 65536> memory{};
    // The area runs from start up to but not including end, and write is where the next record
    // begins.
    int flags = 0x05, loggedCount = 1, start = 1024, end = 65536, write = 1024;
    std::map<std::string, std::deque<std::string>> scripted; ///< replies per request text, in turn
    std::vector<std::string> sent;
    std::map<int, int> pageFetches;
    std::set<int> damagedOnce; ///< pages whose next fetch comes back with dates zeroed
    std::set<int> silentPages;

    // The values must number exactly loggedCount: the size is taken from that count, while the
    // bytes stored come from the vector.
    void writeRecord(int year, int month, int day, int hour, int minute, const std::vector<int>& values)
    {
        // Five date bytes, then two bytes per value with the high byte first, so three values make
        // 11 bytes.
        const int size = 5 + 2 * loggedCount;
        int address = write;
        auto put = [&](int byte) {
            memory[static_cast<size_t>(address)] = static_cast<uint8_t>(byte);
            // Wraps byte by byte, so a record may be split between the end and the start of the
            // area.
            address = address + 1 >= end ? start : address + 1;
        };
        for (int b : {year, month, day, hour, minute})
            put(b);
        for (int v : values) {
            put((v >> 8) & 0xFF);
            put(v & 0xFF);
        }
        // Reaching the end exactly already counts as wrapped. With an area of 1024 to 3000 and
        // 11-byte records, the 180th goes from offset 1969 to 1980, which sets the flag and leaves
        // write at 1028.
        if (write - start + size >= end - start)
            flags |= 0x80;
        write = start + (write - start + size) % (end - start);
    }
    void resetLog()
    {
        // The old records stay in memory, and only the write address and the wrapped flag go back.
        write = start;
        flags &= ~0x80;
    }
    int fetchesOf(int page) const { return pageFetches.count(page) ? pageFetches.at(page) : 0; }

    // ControllerLink.
    int transact(const std::string& request, std::string& reply, int, int) override
    {
        return answer(request, reply) ? static_cast<int>(reply.size()) : -1;
    }
    int requestWithRetry(const std::string& request, std::string& reply, int, int) override
    {
        // Asks once whatever number of tries is passed, so sent gets one entry per call.
        return answer(request, reply) ? 1 : 0;
    }
    int requestBatchWithProgress(const std::vector<std::string>& requests, std::vector<std::string>& replies, int,
                                 int) override
    {
        replies.clear();
        for (const auto& request : requests) {
            std::string reply;
            // Stops at the first failure and leaves the replies gathered so far with the caller.
            if (!answer(request, reply))
                return 0;
            replies.push_back(reply);
        }
        return 1;
    }
    int exchangeBlock(const std::string& request, BlockReply& reply, int) override
    {
        sent.push_back(request);
        // Skips three characters and reads the decimal page number, where stoi() passes over
        // leading blanks and stops at the first character that is no digit.
        const int page = std::stoi(request.substr(3));
        // Counted before the silent check, so failed tries show up in the counts as well.
        ++pageFetches[page];
        if (silentPages.count(page))
            return 0;
        std::copy_n(memory.begin() + page * 1024, 1024, reply.begin());
        // erase() returns 1 only the first time, so one fetch is spoiled and the next is good.
        // Only the reply is zeroed; the controller's memory keeps its bytes.
        if (damagedOnce.erase(page))
            std::fill_n(reply.begin(), 1024, uint8_t{0});
        return 1024;
    }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void beginWaitCursor() override { ++waitCursorDepth; }
    void endWaitCursor() override { --waitCursorDepth; }

    // LogStore.
    std::optional<LogLayout> storedLayout() const override { return layout; }
    void storeLayout(const LogLayout& l) override { layout = l; }
    bool StoreLogPage(int page, const uint8_t* bytes) override
    {
        std::copy_n(bytes, 1024, image.begin() + page * 1024);
        return true;
    }
    void InvalidateLogPage(int page) override
    {
        // A negative page number clears the whole image.
        if (page < 0)
            image.fill(0xFF);
        else
            std::fill_n(image.begin() + page * 1024, 1024, uint8_t{0xFF});
    }
    bool IsLogPageLoaded(int page) const override
    {
        // A page fetched while still all 0xFF counts as not loaded.
        return std::any_of(image.begin() + page * 1024, image.begin() + (page + 1) * 1024,
                           [](uint8_t b) { return b != 0xFF; });
    }
    int ReadLogByte(int address) const override
    {
        // -1 lies outside the byte range, so it cannot be mistaken for stored data.
        return address < 0 || address >= 65536 ? -1 : image[static_cast<size_t>(address)];
    }
    bool ReadLogBytes(int address, int count, uint8_t* out) const override
    {
        if (address < 0 || count < 0 || address + count > 65536)
            return false;
        std::copy_n(image.begin() + address, count, out);
        return true;
    }
    void postLogProgress(const QString& text) override { progress.push_back(text.toStdString()); }

    // The record's side.
    std::optional<LogLayout> layout;
    std::array<uint8_t, 65536> image{};
    std::vector<std::string> progress;
    std::vector<std::string> statusTexts;
    // Back at zero when each begin has had its end, on failed reads too.
    int waitCursorDepth = 0;

private:
    bool answer(const std::string& request, std::string& reply)
    {
        sent.push_back(request);
        // Unless a test scripts it, this reply is built in hexadecimal from the current fields, so
        // it follows each writeRecord(). The starting values give "<5 1 400 10000 400>".
        if (request == "<34>" && !scripted.count(request)) {
            char text[96];
            std::snprintf(text, sizeof text, "<%X %X %X %X %X>", flags, loggedCount, start, end, write);
            reply = text;
            return true;
        }
        auto found = scripted.find(request);
        if (found == scripted.end() || found->second.empty())
            return false;
        reply = found->second.front();
        // The last reply stays in the queue and is repeated, so a single scripted entry answers
        // every later request.
        if (found->second.size() > 1)
            found->second.pop_front();
        return reply != "(silent)";
    }
};

} // namespace vireloom::test
