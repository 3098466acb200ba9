#pragma once
// A modal wizard whose pages decide every move, which QWizard does not allow: a page may decline
// its activation (the wizard passes on in the direction of travel), run a dialog on Next and stay,
// jump to any page by its id or show itself anew, and check its fields when it is left by Back
// as well as by Next. The setup wizard and the code-wizard templates are built on it.
//
//     WizardSheet sheet(QStringLiteral("Caption"));
//     sheet.AddPage(new FirstPage);   // the sheet owns its pages
//     sheet.AddPage(new SecondPage);
//     sheet.exec();                   // Accepted after Finish, Rejected after Cancel or the close box

#include <QDialog>
#include <QString>

#include <vector>

class QPushButton;
class QStackedWidget;

namespace vireloom {

class WizardPage;

class WizardSheet : public QDialog {
    Q_OBJECT

public:
    /// What a page's Next or Back answers besides a page id.
    static constexpr int Stay = -1;
    static constexpr int Neighbour = 0;
    /// Flags of SetWizardButtons; Finish shows Finish in place of Next.
    enum Button { Back = 0x1, Next = 0x2, Finish = 0x4, DisabledFinish = 0x8 };

    explicit WizardSheet(const QString& caption, QWidget* parent = nullptr);
    ~WizardSheet() override;

    /// \brief Adds a page at the end of the order and takes it over.
    void AddPage(WizardPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    WizardPage* Page(int index) const;
    /// \brief The index of the page with that id, or -1.
    int IndexOfId(int id) const;
    /// \brief The page shown; null before the first activation.
    WizardPage* ActivePage() const;
    /// \brief The page activated first when the sheet is shown (0 unless set).
    void SetStartPage(int index) { m_startPage = index; }

    /// \brief Which of Back, Next and Finish are offered (the Button flags).
    void SetWizardButtons(int flags);
    int WizardButtons() const { return m_buttonFlags; }
    /// \brief The text of the Cancel button ("Done", say) and whether it is shown.
    void SetCancelText(const QString& text);
    void SetCancelVisible(bool visible);
    /// \brief A Help button that opens this topic of the program's help pages.
    void SetHelpTopic(const char* topic);
    /// \brief A Help button that opens this page file (a plug-in's own).
    void SetHelpFile(const QString& path);
    /// \brief Ends the modal run with \a result (QDialog::Accepted is the Finish result).
    void EndSheet(int result);

    /// \brief The buttons' actions, as a click runs them.
    void PressBack();
    void PressNext();
    void PressFinish();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Start();
    void Move(int answer, int direction);
    bool Activate(int index);
    void ShowHelp();

    QString m_caption;
    std::vector<WizardPage*> m_pages;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
    const char* m_helpTopic = nullptr;
    QString m_helpFile;
    int m_startPage = 0;
    int m_active = -1;
    int m_buttonFlags = Back | Next;
    bool m_moving = false;
    bool m_ended = false;
};

} // namespace vireloom
