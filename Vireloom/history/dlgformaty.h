#pragma once

#include "core/history/yaxisformat.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace vireloom {

/// "Vireloom -- Format Y axis": the value range of a graph (automatic, with or without outliers, or
/// manual) and the noise filter of its lines. Window-modal over the history window, which ends it
/// with Cancel when the Control Panel closes its windows' dialogs.
class DlgFormatY : public QDialog {
    Q_OBJECT
public:
    DlgFormatY(const YAxisFormat& format, QWidget* parent);

    /// \brief The values as the user left them (read back at OK).
    const YAxisFormat& Format() const { return m_format; }

    void accept() override;

private:
    QWidget* BuildFormatting();
    QWidget* BuildFiltering();
    void ReadControls();
    void ApplyEnabling();

    YAxisFormat m_format;
    QCheckBox* m_auto = nullptr;
    QSpinBox* m_minimum = nullptr;
    QSpinBox* m_maximum = nullptr;
    QCheckBox* m_ignoreOutliers = nullptr;
    QCheckBox* m_filter = nullptr;
    QRadioButton* m_smooth = nullptr;
    QRadioButton* m_spikes = nullptr;
    QSpinBox* m_factor = nullptr;
};

} // namespace vireloom
