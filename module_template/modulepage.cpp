/*
 * Keeps a page's modified mark and passes Apply on to the sheet.
 */
#include "modulepage.h"

#include "core/protocol/latin1.h"
#include "psheet.h"

namespace vireloom {

ModulePage::ModulePage(PSheet& sheet, const PageDescription& description)
    : m_sheet(sheet), m_description(description)
{
    setObjectName(latin1(description.caption));
}

void ModulePage::setModified(bool modified)
{
    // Stored first, because the sheet's button follows the marks.
    m_modified = modified;
    m_sheet.updateApplyButton();
}

bool ModulePage::apply()
{
    m_sheet.applyChangesOnce();
    return true;
}

}  // namespace vireloom
