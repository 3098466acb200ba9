/*
 * Gives a page's default answers to its sheet: accept being shown, left or finished, and let Next
 * and Back go to the adjoining page.
 */
#include "wizardpage.h"

#include "wizardsheet.h"

namespace vireloom {

WizardPage::WizardPage(int id, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_id(id)
    , m_title(title)
{
}

bool WizardPage::OnSetActive()
{
    return true;
}

bool WizardPage::OnKillActive()
{
    return true;
}

int WizardPage::OnWizardNext()
{
    return WizardSheet::Neighbour;
}

int WizardPage::OnWizardBack()
{
    return WizardSheet::Neighbour;
}

bool WizardPage::OnWizardFinish()
{
    return true;
}

} // namespace vireloom
