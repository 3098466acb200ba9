/*
 * Edits the e-mail part of the PC task settings in a dialog that works on a copy and writes it
 * back through PcTaskControl. The constructor builds empty controls and starts a short timer;
 * loadSettings then fills them once. From there updateControls keeps the unit label and the
 * enabled fields in line with the period and the MAPI box. accept() makes sure the values were
 * loaded, fetches the settings afresh, replaces the fields shown here and stores the result.
 * Cancel stores nothing, apart from a period that loadSettings already had to correct.
 */
#include "dlgemailoptions.h"

#include "core/pcsettings/pctaskcontrol.h"
#include "core/product/helptopics.h"
#include "taskperiods.h"
#include "widgets/helppages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vireloom {

DlgEmailOptions::DlgEmailOptions(PcTaskControl& control, QWidget* parent)
    : QDialog(parent)
    , m_control(control)
{
    setWindowTitle(QStringLiteral("Vireloom E-mail Options"));
    buildControls();
    // The values arrive once the window is shown.
    QTimer::singleShot(100, this, &DlgEmailOptions::loadSettings);
}

// Creates the widgets and connects them, without reading a setting. Layouts made without a parent,
// such as periodRow and form, get their owner when they are added to the main layout at the end.
// Widgets placed in listLayout likewise move from the dialog to the group box.
void DlgEmailOptions::buildControls()
{
    m_periodCombo = new QComboBox(this);
    m_periodCombo->setObjectName(QStringLiteral("periodComboBox"));
    TaskPeriods::fill(*m_periodCombo);
    m_unitLabel = new QLabel(QStringLiteral("hours."), this);
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("Send e-mail every "), this));
    periodRow->addWidget(m_periodCombo);
    periodRow->addWidget(m_unitLabel);
    periodRow->addStretch();

    m_mailingListEdit = new QPlainTextEdit(this);
    m_mailingListEdit->setObjectName(QStringLiteral("mailingListEdit"));
    auto* hint = new QLabel(QStringLiteral("enter e-mail addresses in separate lines, as below.\n(end-of-line commas are optional):\n\n"
                                           "name_0 <e-mail address_0>, name_1 <e-mail address_1>,\nname_1 <e-mail address_2>\netc..."),
                            this);
    auto* listGroup = new QGroupBox(QStringLiteral("Mailing list"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(hint);
    listLayout->addWidget(m_mailingListEdit);

    m_serverEdit = new QLineEdit(this);
    m_serverEdit->setObjectName(QStringLiteral("serverEdit"));
    m_senderEdit = new QLineEdit(this);
    m_senderEdit->setObjectName(QStringLiteral("senderEdit"));
    m_attachCheckBox = new QCheckBox(QStringLiteral("Attach current PC log file."), this);
    m_attachCheckBox->setObjectName(QStringLiteral("attachCheckBox"));
    m_useMapiCheckBox = new QCheckBox(QStringLiteral("Use MAPI"), this);
    m_useMapiCheckBox->setObjectName(QStringLiteral("useMapiCheckBox"));
    m_mailProgramEdit = new QLineEdit(this);
    m_mailProgramEdit->setObjectName(QStringLiteral("mailProgramEdit"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Outgoing mail server : "), m_serverEdit);
    form->addRow(QStringLiteral("Sender's e-mail address :"), m_senderEdit);
    form->addRow(m_attachCheckBox);
    form->addRow(m_useMapiCheckBox);
    form->addRow(QStringLiteral("Mail program : "), m_mailProgramEdit);
    form->addRow(new QLabel(QStringLiteral("With MAPI the message is handed to the local mail program (sendmail-compatible), "
                                           "which must be set up to deliver mail."),
                            this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgEmailOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgEmailOptions::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::EmailSettings); });
    // Connected last on purpose: filling the period list can already change its index, and
    // updateControls uses fields that do not exist at that point.
    connect(m_periodCombo, &QComboBox::currentIndexChanged, this, &DlgEmailOptions::updateControls);
    connect(m_useMapiCheckBox, &QCheckBox::toggled, this, &DlgEmailOptions::updateControls);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodRow);
    layout->addWidget(listGroup);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Runs once, either from the timer or from accept(), whichever comes first. A second run would
// overwrite what the user has typed in the meantime.
void DlgEmailOptions::loadSettings()
{
    if (m_loaded)
        return;
    // Set before the fields are filled, so the timer finds the work done if accept() came first.
    m_loaded = true;
    PcTaskSettings settings = m_control.pcTaskSettings();
    m_mailingListEdit->setPlainText(settings.mail.mailingList);
    m_serverEdit->setText(settings.mail.server);
    m_senderEdit->setText(settings.mail.sender);
    m_attachCheckBox->setChecked(settings.mail.attachLogFile);
    m_useMapiCheckBox->setChecked(settings.mail.useMailProgram);
    m_mailProgramEdit->setText(settings.mail.mailProgram);
    // A negative index means that the stored period is not in the list, so the combo box could not
    // show it.
    int index = TaskPeriods::indexOf(settings.emailPeriod);
    if (index < 0) {
        // A period the schedules cannot use is replaced at once, even if the dialog is cancelled.
        settings.emailPeriod = 24;
        // The copy was read just above and only its period differs, so the other settings are
        // written back with the values they had.
        m_control.setPcTaskSettings(settings);
        index = TaskPeriods::indexOf(24);
    }
    m_periodCombo->setCurrentIndex(index);
    // Needed although the signals are connected: a combo box already at this index and a box
    // already unchecked emit nothing, and the fields would then stay as built.
    updateControls();
}

// Depends on the widgets alone, not on stored settings, so it can be called at any time after
// buildControls.
void DlgEmailOptions::updateControls()
{
    // The singular belongs to the first entry of the list; any other index, including -1 for no
    // selection, gives the plural.
    m_unitLabel->setText(m_periodCombo->currentIndex() == 0 ? QStringLiteral("hour.") : QStringLiteral("hours."));
    // Server and sender serve the SMTP way, the program path serves the MAPI way, so one side is
    // enabled at a time.
    const bool smtp = !m_useMapiCheckBox->isChecked();
    m_serverEdit->setEnabled(smtp);
    m_senderEdit->setEnabled(smtp);
    m_mailProgramEdit->setEnabled(!smtp);
}

void DlgEmailOptions::accept()
{
    loadSettings(); // OK before the values arrived must not store empty fields
    // Fetched again, not kept from loading, so settings that this dialog does not show are stored
    // with their current values.
    PcTaskSettings settings = m_control.pcTaskSettings();
    settings.emailPeriod = TaskPeriods::hoursAt(m_periodCombo->currentIndex(), settings.emailPeriod);
    settings.mail.mailingList = m_mailingListEdit->toPlainText();
    // Disabled fields are saved too: switching to MAPI and back later does not lose the server or
    // the sender.
    settings.mail.server = m_serverEdit->text();
    settings.mail.sender = m_senderEdit->text();
    settings.mail.attachLogFile = m_attachCheckBox->isChecked();
    settings.mail.useMailProgram = m_useMapiCheckBox->isChecked();
    // Blanks around the program path are dropped; the server and the sender are stored as typed.
    settings.mail.mailProgram = m_mailProgramEdit->text().trimmed();
    m_control.setPcTaskSettings(settings);
    QDialog::accept();
}

} // namespace vireloom
