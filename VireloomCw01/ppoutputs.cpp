/*
 * Sets up the shared variable page for outputs, with the network list sorted, and brings the range
 * lists in line with the chosen outputs when the page is left.
 */
#include "ppoutputs.h"

#include "psheet.h"
#include "vireloomcodewizardtemplate.h"

namespace vireloom {

namespace {

constexpr int kPageId = 2;

NetworkVariablesPage::Texts texts()
{
    return {QStringLiteral("Outputs -- Template : Temperature (v1.0)"), QStringLiteral("Outputs"),
            QStringLiteral("Network output variables"), QStringLiteral("At least one output variable must be specified."),
            WizardSheet::Back | WizardSheet::Next};
}

} // namespace

PpOutputs::PpOutputs(PSheet& sheet)
    : NetworkVariablesPage(kPageId, sheet, texts(), &CodeWizardServices::outputNames, true)
{
    setObjectName(QStringLiteral("ppOutputs"));
}

bool PpOutputs::OnKillActive()
{
    if (!NetworkVariablesPage::OnKillActive())
        return false;
    // The base call has stored the new outputs by now; syncing earlier would work from the
    // previous selection. When the base keeps the grower on the page, the lists stay as they are.
    m_sheet.SyncRangeLists();
    return true;
}

void PpOutputs::Load()
{
    ShowChosen(m_sheet.Data().outputVariables);
}

void PpOutputs::Store()
{
    if (Loaded())
        m_sheet.Data().outputVariables = Chosen();
}

} // namespace vireloom
