#include "programreader.h"

#include "controllerlink.h"
#include "protocol/replyparsers.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr int kOptionsTimeoutMs = 5000;
constexpr int kOptionsTries = 3;
constexpr int kPagesTimeoutMs = 10000;
constexpr int kPagesTries = 5;
constexpr int kBlockTimeoutMs = 3000;
constexpr int kBlockTries = 3;
constexpr int kNamesPerBlock = 64;
constexpr int kMaxReplyNumbers = 1024;
constexpr int kPageReplyNumbers = 259;
constexpr int kPageReplyLead = 3;

const char* const kNoOptions = "Error : Cannot get code options...\r\r\nController may be busy.\r\r\n"
                               "Click the button \"Read from controller\" to try again.";
const char* const kBadData = "Error : Bad data...\r\r\nController may be busy.\r\r\n"
                             "Click the button \"Read from controller\" to try again.";
const char* const kNoProgram = "// no program loaded...";
const char* const kTooLong = "Error : Program is too long.";
const char* const kNoPages = "Error : Cannot get code instructions...\r\r\nController may be busy.\r\r\n"
                             "Click the button \"Read from controller\" to try again.";
const char* const kNoParameters = "Error : Cannot read parameters...\r\r\nController may be busy.\r\r\n"
                                  "Click the button \"Read from controller\" to try again.";

std::vector<int64_t> hexNumbers(const std::string& reply)
{
    std::vector<int64_t> numbers;
    ParseReplyNumbers(reply, numbers, kMaxReplyNumbers, 16);
    return numbers;
}

} // namespace

int ProgramReader::ReadProgram(std::span<uint8_t, kImageBytes> image, int& codeFlags, std::vector<std::string>& names,
                               std::string& error)
{
    std::fill(image.begin(), image.end(), uint8_t{0});
    error.clear();
    std::string reply;
    const bool answered = m_link.requestWithRetry("<32>", reply, kOptionsTimeoutMs, kOptionsTries) == 1;
    const std::vector<int64_t> options = answered ? hexNumbers(reply) : std::vector<int64_t>{};
    if (options.size() < 2) {
        error = kNoOptions;
        return 0;
    }
    codeFlags = static_cast<int>(options[0]);
    const int64_t pageCount = options[1];
    // A negative count would make an empty batch that "succeeds" with no program at all.
    if (pageCount < 0 || static_cast<int64_t>(options.size()) < pageCount + 2) {
        error = kBadData;
        return 0;
    }
    if (pageCount == 0 || pageCount > kMaxPages) {
        error = pageCount == 0 ? kNoProgram : kTooLong;
        return 0;
    }
    if (!readPages(static_cast<int>(pageCount), image, error))
        return 0;
    if (ReadParameterBlocks(names) < 0) {
        error = kNoParameters;
        return 0;
    }
    return 1;
}

bool ProgramReader::readPages(int pageCount, std::span<uint8_t, kImageBytes> image, std::string& error)
{
    std::vector<std::string> requests, replies;
    for (int page = 0; page < pageCount; ++page)
        requests.push_back("<38 " + std::to_string(page) + ">");
    if (m_link.requestBatchWithProgress(requests, replies, kPagesTimeoutMs, kPagesTries) != 1
        || replies.size() != requests.size()) {
        error = kNoPages;
        return false;
    }
    for (size_t page = 0; page < replies.size(); ++page) {
        const std::vector<int64_t> numbers = hexNumbers(replies[page]);
        if (numbers.size() != kPageReplyNumbers) {
            error = kBadData;
            return false;
        }
        for (int i = 0; i < kPageBytes; ++i)
            image[page * kPageBytes + static_cast<size_t>(i)] = static_cast<uint8_t>(numbers[kPageReplyLead + i] & 0xFF);
    }
    return true;
}

int ProgramReader::ReadParameterBlocks(std::vector<std::string>& names)
{
    names.clear();
    m_link.beginWaitCursor();
    for (int block = 0; block < 2; ++block) {
        std::string reply;
        if (m_link.transact("<42 " + std::to_string(block) + ">", reply, kBlockTimeoutMs, kBlockTries) < 0) {
            m_link.endWaitCursor();
            return -1;
        }
        if (!appendBlockNames(reply, names))
            break;
    }
    m_link.endWaitCursor();
    return static_cast<int>(names.size());
}

// Appends the block's names; false when the reading ends here (a piece that is no name).
bool ProgramReader::appendBlockNames(const std::string& reply, std::vector<std::string>& names)
{
    size_t pos = 0;
    for (int taken = 0; taken < kNamesPerBlock; ++taken) {
        const size_t close = reply.find('>', pos);
        std::string piece = reply.substr(pos, close == std::string::npos ? std::string::npos : close - pos);
        pos = close == std::string::npos ? reply.size() : close + 1;
        piece.erase(0, std::min(piece.find_first_not_of(" <"), piece.size()));
        if (piece.empty() || piece.front() < ' ' || piece.front() > '~')
            return false;
        names.push_back(piece);
    }
    return true;
}

} // namespace vireloom
