/*
 * Judges the replies of a download part against the rules stored with its requests. Passes decides
 * on one reply, reading its numbers as hexadecimal unless the rule wants a plain OK; Failures runs
 * it over a whole part and returns the positions that did not pass, so an empty result means
 * acceptance.
 */
#include "downloadreplycheck.h"

#include <algorithm>

#include "core/protocol/controllerreplies.h"
#include "core/protocol/replyparsers.h"

namespace vireloom {

namespace {

// More than the longest reply of request 32 can hold (the flags, the count and 16 sums).
constexpr int kMaxNumbers = 1024;

std::vector<int64_t> numbersOf(const std::string& reply)
{
    std::vector<int64_t> numbers;
    ParseReplyNumbers(reply, numbers, kMaxNumbers, 16);
    return numbers;
}

bool sumsMatch(const DownloadBatch& batch, const std::vector<int64_t>& numbers)
{
    const std::vector<int64_t>& sums = batch.pageSums();
    // The first two numbers are the flags and the page count, so the sum of page 0 stands at
    // position 2. Numbers after the last sum are ignored.
    if (numbers.size() < sums.size() + 2)
        return false;
    for (size_t page = 0; page < sums.size(); ++page) {
        if (numbers[page + 2] != sums[page])
            return false;
    }
    return true;
}

} // namespace

bool DownloadReplyCheck::Passes(const DownloadBatch& batch, DownloadBatch::Rule rule, const std::string& reply)
{
    using Rule = DownloadBatch::Rule;
    if (rule == Rule::Ok)
        return ControllerReplies::isOk(reply);
    const std::vector<int64_t> numbers = numbersOf(reply);
    switch (rule) {
    case Rule::AnyNumber:
        return !numbers.empty();
    case Rule::StoppedWithPages:
        // The size is tested first, so a short reply fails instead of being read past its end.
        return numbers.size() >= 2 && numbers[0] == 0 && numbers[1] == batch.pageCount();
    case Rule::PageSums:
        return sumsMatch(batch, numbers);
    case Rule::RunningWithPages:
        // Other flag bits may be set: 1 and 3 pass, 2 does not.
        return numbers.size() >= 2 && (numbers[0] & 1) != 0 && numbers[1] == batch.pageCount();
    case Rule::Ok:
        break;
    }
    return false;
}

std::vector<size_t> DownloadReplyCheck::Failures(const DownloadBatch& batch,
                                                 const std::vector<DownloadBatch::Request>& part,
                                                 const std::vector<std::string>& replies)
{
    std::vector<size_t> failures;
    // The longer list sets the range, so a missing or surplus reply counts as a failure: 10
    // requests with 7 replies fail at 7, 8 and 9.
    const size_t count = std::max(part.size(), replies.size());
    for (size_t index = 0; index < count; ++index) {
        if (index >= part.size() || index >= replies.size()
            || !Passes(batch, part[index].rule, replies[index]))
            failures.push_back(index);
    }
    return failures;
}

} // namespace vireloom
