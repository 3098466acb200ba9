#pragma once

#include "modulepage.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vireloom {

/// "Soli moisture inputs": the four sensors of the type-5 module, their values and calibration.
class PpSoilMoisture : public ModulePage {
    Q_OBJECT

public:
    static constexpr int kSensors = 4;
    static constexpr int kFirstPoint = 5;

    PpSoilMoisture(PSheet& sheet, const PageDescription& description);

    void setActive() override;
    /// \brief Reads the values and runs the calibration dialog of sensor (0..3); false when nothing changed.
    bool calibrate(int sensor);

private:
    struct SensorRow {
        QCheckBox* used;
        QLineEdit* value;
        QLabel* status;
        QPushButton* calibrate;
    };

    std::uint8_t& flags(int sensor);
    int offset(int sensor) const;
    int slope(int sensor) const;
    void storeToSheet();
    void postUpdateControls();
    void onUpdateControls();
    void onRefresh();

    std::array<SensorRow, kSensors> m_rows{};
    QPushButton* m_refresh;
};

}  // namespace vireloom
