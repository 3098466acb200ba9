/*
 * Maps each failing step to what a dialog shows, in an array indexed by the enum value, where slot
 * 0 belongs to None.
 */
#include "dialogfailuretable.h"

namespace vireloom {

DialogFailureTable DialogFailureTable::Boxes(const QString& caption, const QString& prefix,
                                             std::initializer_list<std::pair<DialogFailure, QString>> tags)
{
    DialogFailureTable table;
    for (const auto& [failure, tag] : tags)
        table.Set(failure, Entry{Entry::Road::MessageBox, caption, prefix + tag});
    return table;
}

void DialogFailureTable::Set(DialogFailure failure, Entry entry)
{
    const auto index = static_cast<size_t>(failure);
    // None is refused because Report falls back to slot 0 for out-of-range values, so that entry
    // must stay silent.
    if (failure != DialogFailure::None && index < m_entries.size())
        m_entries[index] = std::move(entry);
}

const DialogFailureTable::Entry& DialogFailureTable::Report(DialogFailure failure) const
{
    const auto index = static_cast<size_t>(failure);
    return index < m_entries.size() ? m_entries[index] : m_entries[0];
}

} // namespace vireloom
