#pragma once
// What the inputs and outputs pages share: the chosen variables (a sorted list with Add and
// Remove), the network's variables of one controller to copy from ("<<"), and the check that
// something was chosen before the page is left.

#include <QStringList>

#include "widgets/wizardpage.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace vireloom {

class CodeWizardServices;
class PSheet;

class NetworkVariablesPage : public WizardPage {
    Q_OBJECT

public:
    /// The texts that tell the two pages apart.
    struct Texts {
        QString title;
        QString chosenGroup;
        QString networkGroup;
        QString nothingChosen;
        int buttons; ///< the wizard buttons the page offers
    };

    /// Which names of a controller the page asks the program for.
    using NameQuestion = void (CodeWizardServices::*)(const QString*, QStringList*);

    NetworkVariablesPage(int id, PSheet& sheet, const Texts& texts, NameQuestion question, bool sortedNetworkList);

    bool OnSetActive() override;
    /// \brief Stays, saying so, while nothing is chosen; otherwise stores the page.
    bool OnKillActive() override;
    /// \brief The page's fields into the sheet (nothing before its first activation).
    virtual void Store() = 0;

protected:
    /// \brief The page's fields from the sheet.
    virtual void Load() = 0;
    virtual void Refresh();
    /// \brief The chosen list filled with \a names, sorted as the list shows them.
    void ShowChosen(const QStringList& names);
    /// \brief The chosen names in the order the list shows them.
    QStringList Chosen() const;
    bool Loaded() const { return m_loaded; }
    QGroupBox* Options() const { return m_options; }

    PSheet& m_sheet;

private:
    void BuildControls(const Texts& texts);
    void FillControllers();
    void OnControllerChanged();
    void OnCopy();
    void OnRemove();
    void OnAdd();

    NameQuestion m_question;
    QString m_nothingChosen;
    int m_buttons;
    bool m_sortedNetworkList;
    bool m_loaded = false;
    QStringList m_controllerEntries;
    QListWidget* m_chosen = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QComboBox* m_controllers = nullptr;
    QListWidget* m_network = nullptr;
    QGroupBox* m_options = nullptr;
};

} // namespace vireloom
