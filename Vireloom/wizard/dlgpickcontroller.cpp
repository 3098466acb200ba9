/*
 * Wraps the shared controller list panel in a dialog with OK, Cancel and Help. m_selectedIndex
 * starts at -1, follows each tested line, and is settled by accept(). After Cancel it may still
 * hold a tested line, so the opener has to look at the dialog's result before it uses the index.
 */
#include "dlgpickcontroller.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "controllerlistpanel.h"
#include "core/product/helptopics.h"
#include "widgets/helppages.h"

namespace vireloom {

DlgPickController::DlgPickController(Moorwarden& records, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vireloom -- Pick a controller"));
    setObjectName(QStringLiteral("pickController"));
    m_panel = new ControllerListPanel(records);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("helpButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgPickController::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgPickController::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { HelpPages::Open(this, HelpTopics::PickController); });
    // The tested line counts as the pick until OK takes the selection.
    connect(m_panel, &ControllerListPanel::testPressed, this, [this](int index) { m_selectedIndex = index; });
    m_panel->Fill();
    resize(560, 300);
}

void DlgPickController::accept()
{
    m_selectedIndex = m_panel->SelectedIndex();
    QDialog::accept();
}

} // namespace vireloom
