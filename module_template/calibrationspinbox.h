#pragma once

#include <QSpinBox>

namespace vireloom {

/// A number field whose arrows stay within a range while typed values are taken as they are.
class CalibrationSpinBox : public QSpinBox {
    Q_OBJECT

public:
    static constexpr int kTypedLimit = 100000;

    explicit CalibrationSpinBox(QWidget* parent);
    void setStepRange(int minimum, int maximum);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_stepMinimum = 0;
    int m_stepMaximum = 0;
};

}  // namespace vireloom
