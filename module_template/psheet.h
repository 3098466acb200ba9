#pragma once

#include "modulesession.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QTabWidget;

namespace vireloom {

class ModulePage;

/// The module property sheet: the pages on tabs over one ModuleSession, with OK, Cancel, Apply
/// and (where the type has a help file) Help. Pages are created when first shown; OK and Apply
/// apply every created page in tab order and run the session's ApplyChanges once per round.
class PSheet : public QDialog {
    Q_OBJECT

public:
    PSheet(ModuleSession& session, QWidget* parent);

    ModuleSession& session() { return m_session; }
    const ModuleSession& session() const { return m_session; }
    /// \brief Adds a page as the last tab; the sheet owns it.
    void addPage(ModulePage* page);
    /// \brief The type's pages that exist in the module's revision, in tab order.
    void addPagesOfType();
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    ModulePage* page(int index) const { return m_pages[static_cast<std::size_t>(index)].page; }
    bool isPageCreated(int index) const { return m_pages[static_cast<std::size_t>(index)].created; }

    /// \brief Apply on every created page; false when one refused.
    bool applyAll();
    /// \brief The session's ApplyChanges, once per Apply or OK round however many pages ask.
    bool applyChangesOnce();
    void refreshActivePage();
    void updateApplyButton();
    /// \brief Reads after the caller's handler has returned, as the pages' posted requests do.
    void postReadConfiguration();
    void postReadValues(bool refreshFirst);
    void showHelp();

signals:
    void configurationRead(int result);
    void valuesRead(int result);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PageSlot {
        ModulePage* page;
        bool created;
    };
    void activatePage(int index);
    void clearPageMarks();
    void onOk();
    void onApply();

    ModuleSession& m_session;
    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    std::vector<PageSlot> m_pages;
    bool m_started = false;
    bool m_inApplyRound = false;
    bool m_roundApplied = false;
    bool m_roundResult = false;
};

}  // namespace vireloom
