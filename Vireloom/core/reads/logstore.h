#pragma once
// What the log reads need of a controller record's log fields: the geometry of the last
// log-information read, the 64 KB image of the log memory, and the window that shows fetch progress.

#include "loglayout.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vireloom {

class LogStore {
public:
    virtual ~LogStore() = default;
    /// \brief The geometry of the last good log-information read; nothing before one.
    virtual std::optional<LogLayout> storedLayout() const = 0;
    virtual void storeLayout(const LogLayout& layout) = 0;
    /// \brief Copies 1024 fetched bytes into the image as that page; false when that cannot be done.
    virtual bool StoreLogPage(int page, const uint8_t* bytes) = 0;
    /// \brief Marks one page as not fetched, or the whole image when the page is negative.
    virtual void InvalidateLogPage(int page) = 0;
    /// \brief Whether the page holds any byte other than 0xFF.
    virtual bool IsLogPageLoaded(int page) const = 0;
    /// \brief The image byte at the address (0 to 255), or -1 when there is none.
    virtual int ReadLogByte(int address) const = 0;
    /// \brief The image bytes from the address on, in one go; false when the image has none there.
    virtual bool ReadLogBytes(int address, int count, uint8_t* out) const = 0;
    /// \brief Hands a progress text to the record's progress window, when one is set.
    virtual void postLogProgress(const QString& text) = 0;
};

} // namespace vireloom
