/*
 * Shows a captioned progress bar that the caller moves forward through setStep; the window has no
 * timer and does not end anything itself.
 */
#include "dlgshutdown.h"

#include <algorithm>

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vireloom {

DlgShutdown::DlgShutdown(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgShutdown"));
    setWindowTitle(QStringLiteral("Vireloom Shutdown..."));
    // Nothing may interrupt the wait: no buttons, no close box.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please wait while Vireloom threads are shut down..."), this));
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 10);
    // A new QProgressBar has no value yet and reports -1; this makes shownStep start at 0.
    m_progress->setValue(0);
    layout->addWidget(m_progress);
}

void DlgShutdown::setStep(int step)
{
    // QProgressBar ignores values outside its range, so an unclamped 11 would leave the bar where
    // it was.
    m_progress->setValue(std::clamp(step, 0, 10));
}

int DlgShutdown::shownStep() const
{
    return m_progress->value();
}

} // namespace vireloom
