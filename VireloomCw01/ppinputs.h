#pragma once
// "Inputs -- Template : Temperature (v1.0)": the temperature inputs, how several of them are
// combined, the number of ranges and the hysteresis.

#include "networkvariablespage.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace vireloom {

class PpInputs : public NetworkVariablesPage {
    Q_OBJECT

public:
    explicit PpInputs(PSheet& sheet);

    void Store() override;

protected:
    void Load() override;
    void Refresh() override;

private:
    void BuildOptions();

    QButtonGroup* m_modes = nullptr;
    QComboBox* m_ranges = nullptr;
    QComboBox* m_hysteresis = nullptr;
};

} // namespace vireloom
