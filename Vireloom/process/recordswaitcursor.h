#pragma once

namespace vireloom {

class Moorwarden;

/// \brief The wait cursor for as long as a window waits for a controller, shown through the
/// records' host so that the application keeps count of it.
class RecordsWaitCursor {
public:
    explicit RecordsWaitCursor(Moorwarden& manager);
    ~RecordsWaitCursor();
    RecordsWaitCursor(const RecordsWaitCursor&) = delete;
    RecordsWaitCursor& operator=(const RecordsWaitCursor&) = delete;

private:
    Moorwarden& m_manager;
};

} // namespace vireloom
