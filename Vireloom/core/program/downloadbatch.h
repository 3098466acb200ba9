#pragma once
// The requests of a program download, in the order the controller expects them, each with the
// rule its reply must pass. The download goes out in two parts: the write part (stop, announce the
// pages, write them and the variable names, read back the page sums) and, only after every reply
// of it passed, the start part. A controller so never runs code whose write was not confirmed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vireloom {

class DownloadBatch {
public:
    static constexpr int kPageBytes = 256;
    static constexpr int kMaxPages = 16;
    static constexpr int kImageBytes = kPageBytes * kMaxPages;

    /// What a reply must hold to be accepted.
    enum class Rule {
        AnyNumber,        ///< at least one hexadecimal number
        Ok,               ///< exactly "<OK>"
        StoppedWithPages, ///< flags 0 and the page count
        PageSums,         ///< the page count's sums at their positions, compared as whole numbers
        RunningWithPages, ///< bit 0 of the flags set and the page count
    };

    struct Request {
        std::string text;
        Rule rule;
    };

    /// \brief The pages a compiler result r asks for, r / 256 + 1; none for a result below 0 (not
    /// compiled). More than kMaxPages is the caller's "too long".
    static std::optional<int> PageCount(int emitResult);

    /// \brief The batch for the first \a pageCount pages of \a image (1..16) and the program's
    /// variable names in index order; the empty name that ends the list on the controller is added.
    static DownloadBatch Build(std::span<const uint8_t, kImageBytes> image, int pageCount,
                               const std::vector<std::string>& names);

    int pageCount() const { return m_pageCount; }
    /// The plain sum of each page's 256 bytes (0..65280).
    const std::vector<int64_t>& pageSums() const { return m_pageSums; }
    const std::vector<Request>& writePart() const { return m_writePart; }
    const std::vector<Request>& startPart() const { return m_startPart; }

    /// \brief The request texts of a part, for the transport.
    static std::vector<std::string> Texts(const std::vector<Request>& part);

private:
    int m_pageCount = 0;
    std::vector<int64_t> m_pageSums;
    std::vector<Request> m_writePart;
    std::vector<Request> m_startPart;
};

} // namespace vireloom
