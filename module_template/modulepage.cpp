#include "modulepage.h"

#include "psheet.h"

namespace vireloom {

ModulePage::ModulePage(PSheet& sheet, const PageDescription& description)
    : m_sheet(sheet), m_description(description)
{
    setObjectName(QString::fromLatin1(description.caption.data(), static_cast<qsizetype>(description.caption.size())));
}

void ModulePage::setModified(bool modified)
{
    m_modified = modified;
    m_sheet.updateApplyButton();
}

bool ModulePage::apply()
{
    m_sheet.applyChangesOnce();
    return true;
}

}  // namespace vireloom
