/*
 * Shows one page at a time and lets the pages steer. Showing the sheet runs Start, which activates
 * the first page that accepts, so pages have to be added before that. Back and Next ask the active
 * page for an answer and hand it to Move, which picks the target and calls Activate. m_moving
 * blocks a second press while a page is still answering, and m_ended stops a move once the sheet
 * has closed.
 */
#include "wizardsheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "helppages.h"
#include "wizardpage.h"

namespace vireloom {

namespace {

QPushButton* addButton(QHBoxLayout* row, const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default and would take over Enter when focused;
    // SetWizardButtons chooses the default instead.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

WizardSheet::WizardSheet(const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_caption(caption)
{
    setWindowTitle(caption);
    m_stack = new QStackedWidget;
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    m_help = addButton(buttons, QStringLiteral("Help"), QStringLiteral("helpButton"));
    m_help->hide();
    buttons->addStretch();
    m_back = addButton(buttons, QStringLiteral("< &Back"), QStringLiteral("backButton"));
    m_next = addButton(buttons, QStringLiteral("&Next >"), QStringLiteral("nextButton"));
    m_finish = addButton(buttons, QStringLiteral("Finish"), QStringLiteral("finishButton"));
    buttons->addSpacing(8);
    m_cancel = addButton(buttons, QStringLiteral("Cancel"), QStringLiteral("cancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(m_help, &QPushButton::clicked, this, &WizardSheet::ShowHelp);
    connect(m_back, &QPushButton::clicked, this, &WizardSheet::PressBack);
    connect(m_next, &QPushButton::clicked, this, &WizardSheet::PressNext);
    connect(m_finish, &QPushButton::clicked, this, &WizardSheet::PressFinish);
    connect(m_cancel, &QPushButton::clicked, this, &WizardSheet::reject);
    SetWizardButtons(m_buttonFlags);
}

WizardSheet::~WizardSheet() = default;

void WizardSheet::AddPage(WizardPage* page)
{
    page->m_sheet = this;
    m_pages.push_back(page);
    m_stack->addWidget(page);
}

// Null for an index out of range, so ActivePage is null until a page has been activated.
WizardPage* WizardSheet::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int WizardSheet::IndexOfId(int id) const
{
    for (int index = 0; index < PageCount(); ++index) {
        if (m_pages[static_cast<size_t>(index)]->Id() == id)
            return index;
    }
    return -1;
}

WizardPage* WizardSheet::ActivePage() const
{
    return Page(m_active);
}

/// \brief Offers Back, Next and Finish as the flags say; Finish takes the place of Next.
void WizardSheet::SetWizardButtons(int flags)
{
    m_buttonFlags = flags;
    // DisabledFinish shows Finish greyed out in place of Next; with neither Finish flag Next is
    // shown, enabled by its own flag.
    const bool finish = (flags & (Finish | DisabledFinish)) != 0;
    m_back->setEnabled((flags & Back) != 0);
    m_next->setVisible(!finish);
    m_next->setEnabled((flags & Next) != 0);
    m_finish->setVisible(finish);
    m_finish->setEnabled((flags & Finish) != 0);
    (finish ? m_finish : m_next)->setDefault(true);
    (finish ? m_next : m_finish)->setDefault(false);
}

void WizardSheet::SetCancelText(const QString& text)
{
    m_cancel->setText(text);
}

void WizardSheet::SetCancelVisible(bool visible)
{
    m_cancel->setVisible(visible);
}

void WizardSheet::SetHelpTopic(const char* topic)
{
    m_helpTopic = topic;
    m_help->show();
}

void WizardSheet::SetHelpFile(const QString& path)
{
    m_helpFile = path;
    m_help->show();
}

void WizardSheet::EndSheet(int result)
{
    done(result);
}

/// \brief Back: the page answers where to; it is left only when it lets go.
void WizardSheet::PressBack()
{
    // The flag is tested here too, as a call need not come from a click. A dialog run inside
    // OnWizardBack handles events, so m_moving turns away presses that arrive meanwhile.
    if (m_moving || ActivePage() == nullptr || (m_buttonFlags & Back) == 0)
        return;
    m_moving = true;
    Move(ActivePage()->OnWizardBack(), -1);
    m_moving = false;
}

/// \brief Next: the page answers where to (it may have run a dialog and stay).
void WizardSheet::PressNext()
{
    if (m_moving || ActivePage() == nullptr || (m_buttonFlags & Next) == 0)
        return;
    m_moving = true;
    Move(ActivePage()->OnWizardNext(), 1);
    m_moving = false;
}

/// \brief Finish: the wizard ends with the Finish result unless the page keeps it open.
void WizardSheet::PressFinish()
{
    if (m_moving || ActivePage() == nullptr || (m_buttonFlags & Finish) == 0)
        return;
    m_moving = true;
    if (ActivePage()->OnWizardFinish())
        EndSheet(QDialog::Accepted);
    m_moving = false;
}

void WizardSheet::showEvent(QShowEvent* event)
{
    // A sheet shown again may move again; it stays on its active page, as Start runs only while
    // there is none.
    m_ended = false;
    if (m_active < 0)
        Start();
    QDialog::showEvent(event);
}

void WizardSheet::done(int result)
{
    // Set before the base class closes the dialog; Move reads it when a page ended the sheet
    // inside its own answer.
    m_ended = true;
    QDialog::done(result);
}

// The start page, or the first one after it that accepts.
void WizardSheet::Start()
{
    for (int index = m_startPage; index >= 0 && index < PageCount(); ++index) {
        if (Activate(index))
            return;
    }
}

// A page that declines passes the wizard on to the next one in the direction of travel; when none
// accepts, the page that was left stays shown.
void WizardSheet::Move(int answer, int direction)
{
    if (answer == Stay || m_ended)
        return;
    // With index 1 active, Neighbour and direction 1 give index 2; an unknown id gives -1 and
    // nothing moves. The page's own id gives m_active, so it is left and activated anew.
    const int target = answer == Neighbour ? m_active + direction : IndexOfId(answer);
    if (target < 0 || target >= PageCount() || !ActivePage()->OnKillActive())
        return;
    // The direction holds for jumps too: if Next leads to index 0 and that page declines, 1 is
    // tried, then 2. OnSetActive may close the sheet, hence the m_ended test.
    for (int index = target; index >= 0 && index < PageCount() && !m_ended; index += direction) {
        if (Activate(index))
            return;
    }
}

bool WizardSheet::Activate(int index)
{
    WizardPage* page = m_pages[static_cast<size_t>(index)];
    if (!page->OnSetActive())
        return false;
    // Changed only after the page accepts, so during OnSetActive ActivePage still gives the
    // previous page.
    m_active = index;
    m_stack->setCurrentWidget(page);
    setWindowTitle(page->Title().isEmpty() ? m_caption : page->Title());
    return true;
}

void WizardSheet::ShowHelp()
{
    // A topic takes precedence when both a topic and a file were set.
    if (m_helpTopic != nullptr)
        HelpPages::Open(this, m_helpTopic);
    else
        HelpPages::OpenFile(this, m_helpFile);
}

} // namespace vireloom
