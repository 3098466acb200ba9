#pragma once

#include <QPushButton>

namespace vireloom {

/// \brief A push button that remembers whether Shift or Ctrl was held at its last left-button press.
///
/// The states keep the key-state bits of the press (4 for Shift, 8 for Ctrl, else 0) until the next
/// press; the owner reads the Shift state after the click and clears it itself.
class RButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int ShiftBit = 4;
    static constexpr int CtrlBit = 8;

    explicit RButton(const QString& text = {}, QWidget* parent = nullptr);

    int shiftState() const { return m_shift; }
    int ctrlState() const { return m_ctrl; }
    void setShiftState(int state) { m_shift = state; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_shift = 0;
    int m_ctrl = 0;
};

} // namespace vireloom
