#pragma once

#include "moduletype.h"

#include <QWidget>

namespace vireloom {

class PSheet;

/// One page of the module property sheet. The sheet calls initPage() the first time the page
/// becomes active (so reads hang off what the user actually visits), setActive() on every
/// activation and apply() on Apply and OK for every page that was created.
class ModulePage : public QWidget {
    Q_OBJECT

public:
    ModulePage(PSheet& sheet, const PageDescription& description);

    const PageDescription& description() const { return m_description; }
    bool isModified() const { return m_modified; }
    /// \brief Marks the page; the sheet's Apply button follows the marks of all pages.
    void setModified(bool modified);

    virtual void initPage() {}
    virtual void setActive() {}
    /// \brief False keeps the sheet open. The shared Apply: the sheet's ApplyChanges, reported as success.
    virtual bool apply();
    /// \brief What the page does again when the older template refreshes the active page.
    virtual void refresh() { setActive(); }
    /// \brief Whether a successful ApplyChanges clears this page's mark (the Names page keeps its own).
    virtual bool clearedByApplyChanges() const { return true; }

protected:
    PSheet& sheet() { return m_sheet; }
    const PSheet& sheet() const { return m_sheet; }

private:
    PSheet& m_sheet;
    PageDescription m_description;
    bool m_modified = false;
};

}  // namespace vireloom
