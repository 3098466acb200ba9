/*
 * Edits the PC's logging and periodic task settings and shows how long it is until the next e-mail
 * and web page. The constructor builds the controls, connects them, loads the stored settings and
 * starts a one-minute timer. Toggled boxes, the timer and closed option dialogs all lead to
 * updateControls, which sets the enabled state and countdown texts. What is edited here reaches
 * PcTaskControl in accept(), while the "now" buttons and the option dialogs act on the stored
 * settings directly. Both sides therefore fetch the settings again each time and keep no copy
 * between calls.
 */
#include "dlgpcsettings.h"

#include "core/pcsettings/pctaskcontrol.h"
#include "core/product/helptopics.h"
#include "dlgemailoptions.h"
#include "dlgweboptions.h"
#include "widgets/helppages.h"
#include "widgets/taskprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace vireloom {

namespace {
const QString SendEmailCaption = QStringLiteral("Vireloom - Send e-mail");

// Builds the 24 entries so that the index of an entry is its hour: 0 is "midnight", 9 is "9:00
// (AM)", 12 is "noon" and 13 is "13:00 (1 PM)". loadSettings and accept() use the index as the
// hour, so the order must not change.
QStringList hourItems()
{
    QStringList items{QStringLiteral("midnight")};
    for (int hour = 1; hour < 12; ++hour)
        items << QStringLiteral("%1:00 (AM)").arg(hour);
    items << QStringLiteral("noon");
    for (int hour = 13; hour < 24; ++hour)
        items << QStringLiteral("%1:00 (%2 PM)").arg(hour).arg(hour - 12);
    return items;
}
} // namespace

DlgPcSettings::DlgPcSettings(PcTaskControl& control, TaskPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_control(control)
    , m_prompts(prompts)
    , m_clock([] { return QTime::currentTime(); })
{
    setWindowTitle(QStringLiteral("Vireloom PC Settings"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgPcSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgPcSettings::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::PcSettings); });
    auto* layout = new QVBoxLayout(this);
    // The build functions set the widget pointers used below, so they must run before the texts,
    // names and connections.
    layout->addWidget(buildLogGroup());
    layout->addWidget(buildTaskGroup(QStringLiteral("E-mail"), m_emailCheckBox, m_emailNowButton, m_emailConfigureButton,
                                     m_emailCountdown));
    layout->addWidget(buildTaskGroup(QStringLiteral("Publish web page"), m_webCheckBox, m_publishNowButton,
                                     m_webConfigureButton, m_webCountdown));
    layout->addWidget(buttons);
    m_emailCheckBox->setText(QStringLiteral("Send periodic e-mail"));
    m_emailCheckBox->setObjectName(QStringLiteral("emailCheckBox"));
    m_emailNowButton->setText(QStringLiteral("E-mail now"));
    m_emailNowButton->setObjectName(QStringLiteral("emailNowButton"));
    m_emailConfigureButton->setObjectName(QStringLiteral("emailConfigureButton"));
    m_emailCountdown->setObjectName(QStringLiteral("emailCountdownLabel"));
    m_webCheckBox->setText(QStringLiteral("Publish periodically"));
    m_webCheckBox->setObjectName(QStringLiteral("webCheckBox"));
    m_publishNowButton->setText(QStringLiteral("Publish now"));
    m_publishNowButton->setObjectName(QStringLiteral("publishNowButton"));
    m_webConfigureButton->setObjectName(QStringLiteral("webConfigureButton"));
    m_webCountdown->setObjectName(QStringLiteral("webCountdownLabel"));

    connect(m_emailNowButton, &QPushButton::clicked, this, &DlgPcSettings::onEmailNow);
    connect(m_publishNowButton, &QPushButton::clicked, this, &DlgPcSettings::onPublishNow);
    connect(m_emailConfigureButton, &QPushButton::clicked, this, &DlgPcSettings::onConfigureEmail);
    connect(m_webConfigureButton, &QPushButton::clicked, this, &DlgPcSettings::onConfigureWeb);
    // Connected before loading, so loadSettings can already trigger updateControls; by now all the
    // widgets it touches exist.
    for (QCheckBox* box : {m_logCheckBox, m_emailCheckBox, m_webCheckBox})
        connect(box, &QCheckBox::toggled, this, &DlgPcSettings::updateControls);

    loadSettings();
    m_countdownTimer = new QTimer(this);
    connect(m_countdownTimer, &QTimer::timeout, this, &DlgPcSettings::updateControls);
    // Once a minute matches the countdown, which shows no seconds. The text can lag behind the
    // clock by up to a minute, as the timer does not start on a full minute.
    m_countdownTimer->start(60000);
    // Loading an unchecked box into an unchecked box emits no signal, so the first state has to be
    // set explicitly.
    updateControls();
}

QWidget* DlgPcSettings::buildLogGroup()
{
    auto* group = new QGroupBox(this);
    m_logCheckBox = new QCheckBox(QStringLiteral("Enable data logging"), group);
    m_logCheckBox->setObjectName(QStringLiteral("logCheckBox"));
    m_intervalSpinBox = new QSpinBox(group);
    m_intervalSpinBox->setObjectName(QStringLiteral("intervalSpinBox"));
    // The range also guards loading: a stored interval of 0 shows as 1 and one of 90 as 60, and OK
    // then stores the limited value.
    m_intervalSpinBox->setRange(1, 60);
    // Both radio buttons have the same parent, which makes Qt treat them as one exclusive pair;
    // checking one clears the other.
    m_commaRadio = new QRadioButton(QStringLiteral("Comma (CSV)"), group);
    m_commaRadio->setObjectName(QStringLiteral("commaRadioButton"));
    m_tabRadio = new QRadioButton(QStringLiteral("Tab"), group);
    m_tabRadio->setObjectName(QStringLiteral("tabRadioButton"));
    m_folderEdit = new QLineEdit(group);
    m_folderEdit->setObjectName(QStringLiteral("folderEdit"));
    m_browseButton = new QPushButton(QStringLiteral("Browse"), group);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    connect(m_browseButton, &QPushButton::clicked, this, &DlgPcSettings::onBrowse);
    m_dailyFileCheckBox = new QCheckBox(QStringLiteral("Start a new file everyday at"), group);
    m_dailyFileCheckBox->setObjectName(QStringLiteral("dailyFileCheckBox"));
    m_hourCombo = new QComboBox(group);
    m_hourCombo->setObjectName(QStringLiteral("hourComboBox"));
    m_hourCombo->addItems(hourItems());

    auto* separators = new QHBoxLayout;
    separators->addWidget(m_commaRadio);
    separators->addWidget(m_tabRadio);
    auto* folderGroup = new QGroupBox(QStringLiteral("Log file folder"), group);
    auto* folderRow = new QHBoxLayout(folderGroup);
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(m_browseButton);
    auto* daily = new QHBoxLayout;
    daily->addWidget(m_dailyFileCheckBox);
    daily->addWidget(m_hourCombo);
    auto* form = new QFormLayout(group);
    form->addRow(m_logCheckBox);
    form->addRow(QStringLiteral("Log interval (minutes) : "), m_intervalSpinBox);
    form->addRow(QStringLiteral("Field separator (file format) :"), separators);
    form->addRow(folderGroup);
    form->addRow(daily);
    return group;
}

// Builds the row shared by the e-mail and web page groups. The pointers are passed by reference so
// that the caller's members receive the new widgets; the caller then sets the texts that differ
// and the object names.
QWidget* DlgPcSettings::buildTaskGroup(const QString& title, QCheckBox*& periodic, QPushButton*& now,
                                       QPushButton*& configure, QLabel*& countdown)
{
    auto* group = new QGroupBox(title, this);
    periodic = new QCheckBox(group);
    now = new QPushButton(group);
    configure = new QPushButton(QStringLiteral("Configure"), group);
    countdown = new QLabel(group);
    auto* row = new QHBoxLayout(group);
    row->addWidget(periodic);
    // The countdown takes the spare width, which keeps the two buttons at the right edge when its
    // text is empty.
    row->addWidget(countdown, 1);
    row->addWidget(now);
    row->addWidget(configure);
    return group;
}

// Replaces the source of the time and refreshes the countdowns at once. The function must be
// callable, since an empty std::function throws when updateControls calls it.
void DlgPcSettings::setClock(std::function<QTime()> clock)
{
    m_clock = std::move(clock);
    updateControls();
}

// Computes the time left until the next multiple of the period, counted in hours from midnight.
// With a period of 6 at 14:20, 14 % 6 is 2, so 6 - 2 - 1 gives 3 hours and 60 - 20 gives 40
// minutes: "03:40 to e-mail", which leads to 18:00.
QString DlgPcSettings::CountdownText(int periodHours, QTime now, const QString& task)
{
    // Periods outside 1 to 24 count as 24; for 0 this also prevents a division by zero in the next
    // step.
    const int period = periodHours >= 1 && periodHours <= 24 ? periodHours : 24;
    int hours = period - now.hour() % period - 1;
    int minutes = 60 - now.minute();
    // On a full hour the minutes come out as 60 and are carried over: at 14:00 with a period of 6,
    // 3 hours and 60 minutes become "04:00". At 18:00 itself the full "06:00" is shown.
    if (minutes == 60) {
        hours += 1;
        minutes = 0;
    }
    return QStringLiteral("%1:%2 to %3").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 2, 10, QChar(u'0')).arg(task);
}

// Copies the stored settings into the widgets and changes nothing in the control. Values the
// widgets cannot show are replaced on screen and reach the settings only with OK.
void DlgPcSettings::loadSettings()
{
    const PcTaskSettings settings = m_control.pcTaskSettings();
    m_logCheckBox->setChecked(settings.dataLog);
    m_dailyFileCheckBox->setChecked(settings.dailyFile);
    m_emailCheckBox->setChecked(settings.periodicEmail);
    m_webCheckBox->setChecked(settings.periodicWeb);
    m_intervalSpinBox->setValue(settings.logInterval);
    m_folderEdit->setText(settings.logFolder);
    // An hour outside 0 to 23 shows as midnight, because such an index would leave the combo box
    // without a selection.
    m_hourCombo->setCurrentIndex(settings.fileHour >= 0 && settings.fileHour < 24 ? settings.fileHour : 0);
    (settings.fileFormat == 1 ? m_commaRadio : m_tabRadio)->setChecked(true);
}

// Brings the enabled states and both countdowns up to date. The check boxes count as they stand in
// the dialog, even before OK, while the periods come from the stored settings, since they are
// edited in other dialogs.
void DlgPcSettings::updateControls()
{
    const bool logging = m_logCheckBox->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_intervalSpinBox, m_folderEdit, m_hourCombo, m_commaRadio,
                                                            m_tabRadio, m_dailyFileCheckBox, m_browseButton})
        control->setEnabled(logging);
    m_emailConfigureButton->setEnabled(m_emailCheckBox->isChecked());
    m_emailNowButton->setEnabled(m_emailCheckBox->isChecked());
    m_webConfigureButton->setEnabled(m_webCheckBox->isChecked());
    m_publishNowButton->setEnabled(m_webCheckBox->isChecked());
    // The countdowns only show the time: the schedules send and publish on their own.
    const PcTaskSettings settings = m_control.pcTaskSettings();
    const QTime now = m_clock();
    // A task that is switched off gets an empty text, so no countdown suggests that it will run.
    m_emailCountdown->setText(m_emailCheckBox->isChecked()
                                  ? CountdownText(settings.emailPeriod, now, QStringLiteral("e-mail"))
                                  : QString());
    m_webCountdown->setText(m_webCheckBox->isChecked() ? CountdownText(settings.webPeriod, now, QStringLiteral("publish"))
                                                       : QString());
}

// The folder goes in as the starting value and comes back as the choice; the field changes only if
// the prompt reports success, and the settings change only with OK.
void DlgPcSettings::onBrowse()
{
    QString folder = m_folderEdit->text();
    if (m_prompts.chooseFolder(this, QStringLiteral("Select a directory where the log files are to be saved."), folder))
        m_folderEdit->setText(folder);
}

void DlgPcSettings::sendEmailMessage(const QString& text)
{
    m_prompts.message(this, TaskPrompts::Icon::Exclamation, SendEmailCaption, text);
}

// Checks the stored mail settings in order and stops at the first problem, so the user sees one
// message at a time. A started request shows no message here.
void DlgPcSettings::onEmailNow()
{
    const PcTaskSettings settings = m_control.pcTaskSettings();
    // Trimming makes a list of blanks and empty lines count as empty.
    if (settings.mail.mailingList.trimmed().isEmpty()) {
        sendEmailMessage(QStringLiteral("The mailing list is empty...\r\n\r\nPlease specify e-mail recipients (click \"Configure\")."));
        return;
    }
    // The server matters for SMTP only; with the mail program selected, an empty one is accepted.
    if (!settings.mail.useMailProgram && settings.mail.server.trimmed().isEmpty()) {
        sendEmailMessage(QStringLiteral("The SMTP server is not specified...\r\n\r\nPlease specify the SMTP server (click \"Configure\")."));
        return;
    }
    QString error;
    if (!m_control.requestEmailNow(error))
        sendEmailMessage(QStringLiteral("Cannot send e-mail.\r\n\r\nPlease check the settings (click \"Configure\").\r\n\r\n") + error);
}

void DlgPcSettings::onPublishNow()
{
    QString error;
    m_control.requestPublishNow(error);
}

// The e-mail options are stored by their own OK, so they stay even if this window is cancelled
// later. The refresh afterwards makes a new period show at once instead of at the next timer tick.
void DlgPcSettings::onConfigureEmail()
{
    DlgEmailOptions dialog(m_control, this);
    dialog.exec();
    updateControls();
}

void DlgPcSettings::onConfigureWeb()
{
    DlgWebOptions dialog(m_control, m_prompts, this);
    dialog.exec();
    updateControls();
}

void DlgPcSettings::accept()
{
    // Starting from the current settings keeps what the e-mail options dialog stored while this
    // window was open, such as a period changed from 24 to 6. A copy taken when the window opened
    // would undo that.
    PcTaskSettings settings = m_control.pcTaskSettings();
    settings.logFolder = m_folderEdit->text();
    settings.fileHour = m_hourCombo->currentIndex();
    settings.dailyFile = m_dailyFileCheckBox->isChecked();
    settings.dataLog = m_logCheckBox->isChecked();
    settings.periodicEmail = m_emailCheckBox->isChecked();
    settings.periodicWeb = m_webCheckBox->isChecked();
    settings.logInterval = m_intervalSpinBox->value();
    // Writes 1 for comma and 2 for tab. Loading treats any value but 1 as tab, so another stored
    // number becomes 2 on OK.
    settings.fileFormat = m_commaRadio->isChecked() ? 1 : 2;
    m_control.setPcTaskSettings(settings);
    QDialog::accept();
}

} // namespace vireloom
