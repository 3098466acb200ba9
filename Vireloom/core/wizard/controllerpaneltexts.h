#pragma once
// The texts of the wizard's controller list panel (the pick dialog, the controller list page and
// the expert panel): its lines, the help lines of an empty list and what its Test shows.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vireloom {

class Moorwarden;

class ControllerPanelTexts {
public:
    /// \brief One line per record, in record order, so a line's index is its record's: its
    /// display name (name, " (", address text as entered, ")").
    static QStringList Lines(const Moorwarden& records);
    /// \brief The five lines shown in place of an empty list.
    static QStringList EmptyListHelp();
    /// \brief The Test's report of a controller that answered its identity request.
    static QString TestReport(int responseMs, const QString& name, uint32_t hid, const QString& version);
    static QString NotResponding();
    static QString InvalidController();
    /// \brief The modify page's text on its controller.
    static QString ControllerHeading(const QString& name, const QString& addressText);
};

} // namespace vireloom
