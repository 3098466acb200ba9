#pragma once

#include <QDialog>

class QProgressBar;

namespace vireloom {

/// \brief The progress window of the shut-down: one step a second while the threads end.
class DlgShutdown : public QDialog {
    Q_OBJECT
public:
    explicit DlgShutdown(QWidget* parent = nullptr);

    /// \brief Shows the step (0 to 10; the last step, 11, shows as full).
    void setStep(int step);
    int shownStep() const;

private:
    QProgressBar* m_progress = nullptr;
};

} // namespace vireloom
