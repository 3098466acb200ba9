#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace vireloom {

/// \brief A record's copy of its controller's log memory: 64 pages of 1024 bytes, allocated on first
/// use; a page not read yet holds 0xFF throughout. Not thread-safe: the record guards it with the
/// records lock.
class LogImage {
public:
    static constexpr int PageSize = 1024;
    static constexpr int PageCount = 64;

    /// \brief Marks one page (or, for a negative page, the whole image) as not read; the first call
    /// allocates the image.
    void Invalidate(int page);
    /// \brief Copies one page of read bytes in; false for a page outside the image or when no memory
    /// was left for it.
    bool Store(int page, const uint8_t* bytes);
    /// \brief Copies bytes out; false when the range leaves the image or nothing was read yet.
    bool Copy(int offset, int count, uint8_t* out) const;
    /// \brief Whether the page holds any byte other than 0xFF (so it was read).
    bool Loaded(int page) const;
    /// \brief Forgets every page read (the record was given another controller).
    void Forget();

private:
    std::unique_ptr<std::array<uint8_t, PageSize * PageCount>> m_bytes;
};

} // namespace vireloom
