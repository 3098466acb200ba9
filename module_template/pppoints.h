#pragma once

#include "modulepage.h"

#include <vector>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vireloom {

/// The point pages (temperature, humidity, analog, digital inputs, outputs) and the Alarms page:
/// per point a Used box, the kind's options, the value or state, Refresh and, for outputs and
/// the beeper, Turn on. Built from the page's description; the options edit the point's byte.
class PpPoints : public ModulePage {
    Q_OBJECT

public:
    PpPoints(PSheet& sheet, const PageDescription& description);

    void initPage() override;
    void setActive() override;

private:
    struct PointRow {
        int point = 0;
        bool present = true;
        QCheckBox* used = nullptr;
        QAbstractButton* option = nullptr;   // Fahrenheit, Active low, Default on or "Deafult ON"
        QRadioButton* otherOption = nullptr; // Celsius or Default off
        QCheckBox* prescale = nullptr;
        QLineEdit* value = nullptr;
        QPushButton* refresh = nullptr;
        QPushButton* turnOn = nullptr;
    };

    PointKind kind() const;
    bool switches() const;
    void addRow(int point);
    void addOptions(PointRow& row, const QString& suffix, bool firstRow);
    void loadFromSheet();
    void storeToSheet();
    void postUpdateControls();
    void onUpdateControls();
    void onRefresh();
    void showValues();
    void showStates();
    void turnOn(int point);

    QGridLayout* m_grid;
    std::vector<PointRow> m_rows;
    QPushButton* m_singleRefresh = nullptr;
};

}  // namespace vireloom
