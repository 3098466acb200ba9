#pragma once
// What the temperature template knows of one module: the work file's fields (inputs, outputs,
// ranges with the outputs to turn on and off in each), the module's name and notes, and the code
// it hands back to the code-wizard host. Free of widgets, so the pages, the work file and the
// entry points share it and tests drive it directly.

#include <QString>
#include <QStringList>

#include <array>

namespace vireloom {

class TemperatureTemplate {
public:
    static constexpr int kRangeCount = 5; ///< rows of the settings page, whatever the number used
    static constexpr int kBoundaryCount = kRangeCount - 1;
    static constexpr int kDefaultRanges = 2;
    static constexpr int kMaxHysteresis = 6;
    enum TemperatureMode { Average = 0, Maximum = 1, Minimum = 2 };

    QString workFilePath;
    QStringList inputVariables;
    int numberOfRanges = kDefaultRanges;
    int hysteresis = 0;
    int temperatureMode = Average;
    QStringList outputVariables;
    /// Boundary k (1-based) ends range k and starts range k + 1.
    std::array<int, kBoundaryCount> boundaries{};
    /// Turn ON list of range 1, its Turn OFF list, then the same for ranges 2 to 5.
    std::array<QStringList, 2 * kRangeCount> rangeLists;
    QString moduleName;
    /// Lines end with "\n", as the host's and the pages' edits give them.
    QString moduleNotes;
    QString code;
    QStringList thirdVariables; ///< handed back; this template never fills it

    /// \brief The Turn ON list of \a range (1 to 5).
    QStringList& TurnOn(int range) { return rangeLists[static_cast<size_t>(2 * (range - 1))]; }
    const QStringList& TurnOn(int range) const { return rangeLists[static_cast<size_t>(2 * (range - 1))]; }
    /// \brief The Turn OFF list of \a range (1 to 5).
    QStringList& TurnOff(int range) { return rangeLists[static_cast<size_t>(2 * (range - 1) + 1)]; }
    const QStringList& TurnOff(int range) const { return rangeLists[static_cast<size_t>(2 * (range - 1) + 1)]; }

    /// \brief Takes the host's texts: work-file path, module name, notes. False, and nothing
    /// changed, for fewer than three texts.
    bool TakeHostData(const QStringList& data);
    /// \brief Every output in exactly one list of every range (Turn ON when it was there, else
    /// Turn OFF); no range list keeps a name that is not an output.
    void SyncRangeLists();
    /// \brief Numbers outside their ranges (as a damaged work file may hold) back to their defaults.
    void RevertOutOfRange();
    /// \brief The code handed back for the module.
    void SetNewCode();
    /// \brief Name, notes, code, "reserved 0", "reserved 1", the inputs, outputs and third list;
    /// \a counts3 gets the sizes of those three lists.
    void HandBack(QStringList& data, int* counts3) const;
};

} // namespace vireloom
