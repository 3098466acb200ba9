/*
 * Two limits are at work: the QSpinBox range bounds typed and set values, and the separate step
 * range bounds where stepping lands.
 */
#include "calibrationspinbox.h"

#include <algorithm>

namespace vireloom {

CalibrationSpinBox::CalibrationSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(-kTypedLimit, kTypedLimit);
}

void CalibrationSpinBox::setStepRange(int minimum, int maximum)
{
    m_stepMinimum = minimum;
    m_stepMaximum = maximum;
}

void CalibrationSpinBox::stepBy(int steps)
{
    // With a step range of 0 to 100, a typed 500 goes to 100 on one step down.
    setValue(std::clamp(value() + steps, m_stepMinimum, m_stepMaximum));
}

QAbstractSpinBox::StepEnabled CalibrationSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_stepMaximum)
        enabled |= StepUpEnabled;
    if (value() > m_stepMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}

}  // namespace vireloom
