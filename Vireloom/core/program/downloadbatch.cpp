/*
 * Turns a compiled image and its variable names into the ordered requests of a download, each
 * paired with the rule for its reply. Build also keeps the page count and page sums, against which
 * the replies are later compared.
 */
#include "downloadbatch.h"

#include <numeric>

#include "core/protocol/controllerrequests.h"

namespace vireloom {

std::optional<int> DownloadBatch::PageCount(int emitResult)
{
    if (emitResult < 0)
        return std::nullopt;
    // A result of 255 gives 1 page and 256 gives 2.
    return emitResult / kPageBytes + 1;
}

DownloadBatch DownloadBatch::Build(std::span<const uint8_t, kImageBytes> image, int pageCount,
                                   const std::vector<std::string>& names)
{
    using R = ControllerRequests;
    DownloadBatch batch;
    batch.m_pageCount = pageCount;
    std::vector<Request>& write = batch.m_writePart;
    // For 2 pages and 3 names the write part has 10 requests: three to read, stop and confirm, two
    // pages, one read of the sums, and four names with the empty one.
    write.push_back({R::readCodeOptions(), Rule::AnyNumber});
    write.push_back({R::writeCodeOptions(0, pageCount), Rule::Ok});
    write.push_back({R::readCodeOptions(), Rule::StoppedWithPages});
    for (int page = 0; page < pageCount; ++page) {
        // The page count must not exceed 16, or the slice would reach beyond the image.
        const auto bytes = image.subspan(static_cast<size_t>(page) * kPageBytes).first<kPageBytes>();
        batch.m_pageSums.push_back(std::accumulate(bytes.begin(), bytes.end(), int64_t{0}));
        write.push_back({R::writeCodePage(page, bytes), Rule::Ok});
    }
    write.push_back({R::readCodeOptions(), Rule::PageSums});
    std::vector<std::string> ended = names;
    ended.emplace_back();
    for (size_t index = 0; index < ended.size(); ++index)
        write.push_back({R::writeProgramVariableName(static_cast<int>(index), ended[index]), Rule::Ok});

    batch.m_startPart.push_back({R::writeCodeOptions(1, pageCount), Rule::Ok});
    batch.m_startPart.push_back({R::readCodeOptions(), Rule::RunningWithPages});
    return batch;
}

std::vector<std::string> DownloadBatch::Texts(const std::vector<Request>& part)
{
    std::vector<std::string> texts;
    texts.reserve(part.size());
    for (const Request& request : part)
        texts.push_back(request.text);
    return texts;
}

} // namespace vireloom
