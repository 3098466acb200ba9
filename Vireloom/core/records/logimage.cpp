/*
 * Keeps log pages in one flat buffer, page n starting at byte n * 1024, with 0xFF as the filler
 * that Loaded tests against.
 */
#include "logimage.h"

#include <algorithm>
#include <new>

namespace vireloom {

void LogImage::Invalidate(int page)
{
    // A failed nothrow allocation leaves the pointer null, which Store checks after its call.
    if (!m_bytes)
        m_bytes.reset(new (std::nothrow) std::array<uint8_t, PageSize * PageCount>);
    if (!m_bytes || page >= PageCount)
        return;
    if (page < 0)
        m_bytes->fill(0xFF);
    else
        std::fill_n(m_bytes->begin() + page * PageSize, PageSize, uint8_t{0xFF});
}

bool LogImage::Store(int page, const uint8_t* bytes)
{
    if (page < 0 || page >= PageCount || bytes == nullptr)
        return false;
    Invalidate(page); // allocates the image on first use
    if (!m_bytes)
        return false;
    std::copy_n(bytes, PageSize, m_bytes->begin() + page * PageSize);
    return true;
}

bool LogImage::Copy(int offset, int count, uint8_t* out) const
{
    // A range may cross pages: offset 1000 with count 100 takes 24 bytes from page 0 and 76 from
    // page 1.
    if (!m_bytes || offset < 0 || count < 0 || offset + count > PageSize * PageCount || out == nullptr)
        return false;
    std::copy_n(m_bytes->begin() + offset, count, out);
    return true;
}

bool LogImage::Loaded(int page) const
{
    if (!m_bytes || page < 0 || page >= PageCount)
        return false;
    const auto first = m_bytes->begin() + page * PageSize;
    // A page stored as all 0xFF also counts as not loaded.
    return std::any_of(first, first + PageSize, [](uint8_t byte) { return byte != 0xFF; });
}

void LogImage::Forget()
{
    // The buffer stays allocated for reuse.
    if (m_bytes)
        m_bytes->fill(0xFF);
}

} // namespace vireloom
