#pragma once

#include <QString>
#include <QWidget>

namespace vireloom {

class WizardSheet;

/// \brief One page of a WizardSheet. The sheet asks the page at every move; a page overrides what
/// it decides and leaves the rest to these defaults (accept, go on to the neighbouring page).
///
/// OnWizardNext and OnWizardBack answer where the wizard goes: WizardSheet::Stay keeps the current
/// page, WizardSheet::Neighbour moves to the next (or previous) page in the order the pages were
/// added, any other value is the id of the page to show; a page's own id shows it anew (its
/// OnSetActive runs again). A page may run a dialog inside them and stay.
class WizardPage : public QWidget {
    Q_OBJECT

public:
    /// \brief A page known by \a id (for the moves; a positive number, as Stay and Neighbour are
    /// not ids), titled \a title (the sheet's window title
    /// while it is shown; empty: the sheet's caption).
    WizardPage(int id, const QString& title, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    QString Title() const { return m_title; }
    /// The sheet the page was added to; null before.
    WizardSheet* Sheet() const { return m_sheet; }

    /// \brief The page is about to be shown; false declines, and the sheet passes on to the next
    /// page in the direction of travel.
    virtual bool OnSetActive();
    /// \brief The page is about to be left by Back or Next; false keeps it.
    virtual bool OnKillActive();
    /// \brief Next was pressed: Stay, Neighbour or a page id.
    virtual int OnWizardNext();
    /// \brief Back was pressed: Stay, Neighbour or a page id.
    virtual int OnWizardBack();
    /// \brief Finish was pressed; false keeps the wizard open.
    virtual bool OnWizardFinish();

private:
    friend class WizardSheet;

    int m_id;
    QString m_title;
    WizardSheet* m_sheet = nullptr;
};

} // namespace vireloom
