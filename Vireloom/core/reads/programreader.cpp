/*
 * Fetches a controller's program in three stages: the code options, the code pages, then the
 * parameter names. Each stage starts only after the one before has succeeded, and the page count
 * from the options decides how many pages are requested. ReadProgram reports failure as 0 with a
 * displayable text in error, while ReadParameterBlocks can also be called alone and returns a
 * count or -1.
 */
#include "programreader.h"

#include "controllerlink.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr int kOptionsTimeoutMs = 5000;
constexpr int kOptionsTries = 3;
constexpr int kPagesTimeoutMs = 10000;
constexpr int kPagesTries = 5;
constexpr int kBlockTimeoutMs = 3000;
constexpr int kBlockTries = 3;
// The number of names that marks a block as full; reading goes on to the next block only after a
// full one.
constexpr size_t kNamesPerBlock = 64;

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

} // namespace

int ProgramReader::ReadProgram(std::span<uint8_t, kImageBytes> image, int& codeFlags, std::vector<std::string>& names,
                               std::string& error)
{
    // Clearing first leaves zeros in whatever part of the image the fetched pages do not cover,
    // instead of bytes from an earlier program.
    std::fill(image.begin(), image.end(), uint8_t{0});
    error.clear();
    std::string reply;
    const bool answered =
        m_link.requestWithRetry(ControllerRequests::readCodeOptions(), reply, kOptionsTimeoutMs, kOptionsTries) == 1;
    const auto options = answered ? ControllerReplies::parseCodeOptions(reply) : std::nullopt;
    if (!options) {
        error = kNoOptions;
        return 0;
    }
    // Set before the page checks, so the caller receives the flags even when a later stage fails.
    codeFlags = options->flags;
    const int pageCount = options->pageCount;
    // A negative count would make an empty batch that "succeeds" with no program at all.
    if (pageCount < 0 || options->pageSums.size() < static_cast<size_t>(pageCount)) {
        error = kBadData;
        return 0;
    }
    // An empty controller also returns 0; only the error text tells it apart from a failed read.
    // The upper limit is checked before any page is requested or copied into the fixed-size image.
    if (pageCount == 0 || pageCount > kMaxPages) {
        error = pageCount == 0 ? kNoProgram : kTooLong;
        return 0;
    }
    if (!readPages(pageCount, image, error))
        return 0;
    // Zero is a valid count, a program without parameter names, so only a negative result is a
    // failure.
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
        requests.push_back(ControllerRequests::readCodePage(page));
    // The size check matters because a reply's position is its page number below; a missing reply
    // would shift later pages.
    if (m_link.requestBatchWithProgress(requests, replies, kPagesTimeoutMs, kPagesTries) != 1
        || replies.size() != requests.size()) {
        error = kNoPages;
        return false;
    }
    for (size_t page = 0; page < replies.size(); ++page) {
        const auto bytes = ControllerReplies::parseCodePage(replies[page]);
        // Pages are copied as they are parsed, so when a later one is bad the earlier ones stay in
        // the image although the read fails.
        if (!bytes) {
            error = kBadData;
            return false;
        }
        // Requests were queued in page order, so reply 3 belongs at 3 * kPageBytes.
        std::copy(bytes->begin(), bytes->end(), image.begin() + static_cast<std::ptrdiff_t>(page * kPageBytes));
    }
    return true;
}

int ProgramReader::ReadParameterBlocks(std::vector<std::string>& names)
{
    names.clear();
    m_link.beginWaitCursor();
    for (int block = 0; block < 2; ++block) {
        std::string reply;
        // transact signals failure with a negative result, unlike the 1 or 0 of the other
        // requests. Names from the first block stay in the list if the second fails, so callers
        // must go by the -1 and not by the list.
        if (m_link.transact(ControllerRequests::readParameterBlock(block), reply, kBlockTimeoutMs, kBlockTries) < 0) {
            m_link.endWaitCursor();
            return -1;
        }
        const std::vector<std::string> blockNames = ControllerReplies::parseParameterBlock(reply);
        // Blocks are joined in order: 64 names and then 10 give 74, with the second block's first
        // name at index 64. If the first block holds 20, the second is not requested.
        names.insert(names.end(), blockNames.begin(), blockNames.end());
        // A block of fewer names ended at a piece that is no name, and that ends the whole reading.
        if (blockNames.size() < kNamesPerBlock)
            break;
    }
    m_link.endWaitCursor();
    return static_cast<int>(names.size());
}

} // namespace vireloom
