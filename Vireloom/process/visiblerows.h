#pragma once

class QTableWidget;

namespace vireloom {

/// \brief The rows a list showed before it was refilled, so that the user keeps the place.
class VisibleRows {
public:
    /// \brief The top visible row and the last one of its page (not beyond the row count).
    static VisibleRows Note(const QTableWidget& list);
    /// \brief Makes the noted top row visible, then the noted last row.
    void Restore(QTableWidget& list) const;

private:
    int m_top = -1;
    int m_last = -1;
};

} // namespace vireloom
