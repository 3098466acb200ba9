#pragma once
// "Settings -- Template : Temperature (1.0)": one row per temperature range, with the boundary
// that ends it and the outputs it turns on and off; the rows beyond the number of ranges hidden.

#include <QLabel>

#include <array>

#include "temperaturetemplate.h"
#include "widgets/wizardpage.h"

class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vireloom {

class PSheet;

class PpSettings : public WizardPage {
    Q_OBJECT

public:
    explicit PpSettings(PSheet& sheet);

    bool OnSetActive() override;
    /// \brief Stays, saying so, unless the boundaries in use rise strictly; otherwise stores.
    bool OnKillActive() override;
    /// \brief The boundaries and the ten lists into the sheet (nothing before its first activation).
    void Store();

private:
    struct Row {
        QLabel* from = nullptr;     ///< "from", rows 2 to 5
        QLabel* lower = nullptr;    ///< the boundary the range starts at, rows 2 to 5
        QLabel* to = nullptr;       ///< "to", rows 1 to 4
        QLineEdit* upper = nullptr; ///< the boundary that ends the range, rows 1 to 4
        QListWidget* turnOn = nullptr;
        QListWidget* turnOff = nullptr;
        QPushButton* toOff = nullptr;
        QPushButton* toOn = nullptr;
    };

    void BuildRow(QGridLayout* grid, int range);
    void Load();
    void ShowRows();
    void OnBoundaryChanged(int range);
    void StoreLists(int range);

    PSheet& m_sheet;
    std::array<Row, TemperatureTemplate::kRangeCount> m_rows;
    bool m_loaded = false;
};

} // namespace vireloom
