/*
 * Pairs a working copy of one sensor's calibration with the widgets that edit it.
 */
#pragma once

#include "soilcalibration.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vireloom {

class CalibrationSpinBox;

/// Calibrates one soil-moisture sensor. The parameters go back to the page only on OK.
class DlgCalibrateSoilMoisture : public QDialog {
    Q_OBJECT

public:
    DlgCalibrateSoilMoisture(int sensorNumber, const SoilCalibration& calibration, QWidget* parent);

    // The working copy changes with every edit, also before a Cancel, so a caller must check that
    // the dialog was accepted before taking it.
    const SoilCalibration& calibration() const { return m_calibration; }
    void accept() override;

private:
    // The pointers do not own: the widgets belong to their Qt parent.
    struct ParameterRow {
        QLabel* label;
        QLineEdit* current;
        CalibrationSpinBox* edit;
    };

    void chooseMode(SoilCalibration::Mode mode);
    void enableCalibrationControls();
    void showRows();
    void onParameterChange();
    void onDefaults();

    SoilCalibration m_calibration;
    QCheckBox* m_convert;
    QCheckBox* m_filter;
    std::array<QRadioButton*, 3> m_modes{};
    std::array<ParameterRow, 2> m_rows{};
    QPushButton* m_defaults;
    QPlainTextEdit* m_summary;
    // While false, onParameterChange returns at once; the constructor sets it when both rows are
    // built.
    bool m_initialised = false;
};

}  // namespace vireloom
