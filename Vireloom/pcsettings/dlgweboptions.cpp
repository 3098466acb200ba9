/*
 * Lets the user edit the publishing part of the PC task settings held by PcTaskControl. The
 * constructor builds empty widgets and a short timer fills them through loadSettings(); from then
 * on the switches and the period combo call updateControls(), which only enables fields and words
 * the unit label. OK goes through accept(), which makes sure the fields were filled, copies them
 * over a fresh copy of the settings and hands that back. Cancel goes through reject() and drops
 * the edits. TaskPeriods translates between combo positions and hours.
 */
#include "dlgweboptions.h"

#include "core/pcsettings/pctaskcontrol.h"
#include "core/product/helptopics.h"
#include "taskperiods.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace vireloom {

DlgWebOptions::DlgWebOptions(PcTaskControl& control, TaskPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_control(control)
    , m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Vireloom Webpage Options"));
    buildControls();
    // The widgets stay blank for about 100 ms after construction. An accept() that comes sooner
    // calls loadSettings() itself, and m_loaded then turns this late call into a no-op.
    QTimer::singleShot(100, this, &DlgWebOptions::loadSettings);
}

QWidget* DlgWebOptions::buildLocalGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Publish local files"), this);
    m_localCheckBox = new QCheckBox(QStringLiteral("Enable"), group);
    m_localCheckBox->setObjectName(QStringLiteral("localCheckBox"));
    m_localFileEdit = new QLineEdit(group);
    m_localFileEdit->setObjectName(QStringLiteral("localFileEdit"));
    auto* browse = new QPushButton(QStringLiteral("Browse"), group);
    browse->setObjectName(QStringLiteral("browseButton"));
    connect(browse, &QPushButton::clicked, this, &DlgWebOptions::onBrowse);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("File : "), group));
    row->addWidget(m_localFileEdit, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_localCheckBox);
    layout->addLayout(row);
    return group;
}

QWidget* DlgWebOptions::buildRemoteGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Publish remote files"), this);
    m_remoteCheckBox = new QCheckBox(QStringLiteral("Enable"), group);
    m_remoteCheckBox->setObjectName(QStringLiteral("remoteCheckBox"));
    m_serverEdit = new QLineEdit(group);
    m_serverEdit->setObjectName(QStringLiteral("serverEdit"));
    m_userEdit = new QLineEdit(group);
    m_userEdit->setObjectName(QStringLiteral("userEdit"));
    m_passwordEdit = new QLineEdit(group);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    // Only the display is masked; text() still returns the typed characters, which accept()
    // stores.
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_remotePathEdit = new QLineEdit(group);
    m_remotePathEdit->setObjectName(QStringLiteral("remotePathEdit"));
    auto* form = new QFormLayout(group);
    form->addRow(m_remoteCheckBox);
    form->addRow(QStringLiteral("IP address : "), m_serverEdit);
    form->addRow(QStringLiteral("User name : "), m_userEdit);
    form->addRow(QStringLiteral("Password : "), m_passwordEdit);
    form->addRow(QStringLiteral("Remote file path : "), m_remotePathEdit);
    form->addRow(new QLabel(QStringLiteral("The file is written to the remote disk by FTP. \n\nHints:\n"
                                           "1. The IP address may be dotted octets or a URL.\n"
                                           "2. The directory specified in the remote path must exist on the remote disk.\n"
                                           "3. use extension \"txt\" for text reports."),
                            group));
    return group;
}

void DlgWebOptions::buildControls()
{
    m_periodCombo = new QComboBox(this);
    m_periodCombo->setObjectName(QStringLiteral("periodComboBox"));
    // Adding the first item to the empty combo already makes it current and raises
    // currentIndexChanged, so the combo is filled before updateControls() is connected.
    TaskPeriods::fill(*m_periodCombo);
    m_unitLabel = new QLabel(QStringLiteral("hours"), this);
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("Update the web e-mail every "), this));
    periodRow->addWidget(m_periodCombo);
    periodRow->addWidget(m_unitLabel);
    periodRow->addStretch();

    auto* typeGroup = new QGroupBox(QStringLiteral("Report type"), this);
    // Radio buttons with the same parent exclude each other, so accept() needs to look at the HTML
    // one only.
    m_htmlRadio = new QRadioButton(QStringLiteral("HTML"), typeGroup);
    m_htmlRadio->setObjectName(QStringLiteral("htmlRadioButton"));
    m_textRadio = new QRadioButton(QStringLiteral("Text"), typeGroup);
    m_textRadio->setObjectName(QStringLiteral("textRadioButton"));
    auto* typeLayout = new QHBoxLayout(typeGroup);
    typeLayout->addWidget(m_htmlRadio);
    typeLayout->addWidget(m_textRadio);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgWebOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgWebOptions::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::WebSettings); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodRow);
    layout->addWidget(typeGroup);
    layout->addWidget(buildLocalGroup());
    layout->addWidget(buildRemoteGroup());
    layout->addWidget(buttons);
    // Connected last, because updateControls() dereferences the unit label, both check boxes and
    // the edits of both groups, and the two group builders above create most of these. Connected
    // earlier, a signal could reach a null pointer.
    connect(m_periodCombo, &QComboBox::currentIndexChanged, this, &DlgWebOptions::updateControls);
    connect(m_localCheckBox, &QCheckBox::toggled, this, &DlgWebOptions::updateControls);
    connect(m_remoteCheckBox, &QCheckBox::toggled, this, &DlgWebOptions::updateControls);
}

void DlgWebOptions::loadSettings()
{
    if (m_loaded)
        return;
    // Set before the fields are touched, so each later call returns at once and what the user
    // typed is not overwritten with stored values.
    m_loaded = true;
    PcTaskSettings settings = m_control.pcTaskSettings();
    m_serverEdit->setText(settings.web.server);
    m_userEdit->setText(settings.web.user);
    m_passwordEdit->setText(settings.web.password);
    m_remotePathEdit->setText(settings.web.remotePath);
    m_localCheckBox->setChecked(settings.web.publishLocal);
    m_remoteCheckBox->setChecked(settings.web.publishRemote);
    m_localFileEdit->setText(settings.web.localPath);
    int index = TaskPeriods::indexOf(settings.webPeriod);
    // A stored period that the combo does not offer, such as 5, gives -1 and is replaced by 24
    // hours, position 7. The replacement is written back at once, so it stays even when the user
    // then cancels.
    if (index < 0) {
        settings.webPeriod = 24;
        m_control.setPcTaskSettings(settings);
        index = TaskPeriods::indexOf(24);
    }
    m_periodCombo->setCurrentIndex(index);
    (settings.web.html ? m_htmlRadio : m_textRadio)->setChecked(true);
    // Needed although the setters above raise signals: a setter that changes nothing is silent.
    // With both switches off and a period of 1 hour, position 0, none would fire, and the fields
    // would stay enabled beside the word "hours".
    updateControls();
}

void DlgWebOptions::updateControls()
{
    // Position 0 is the period of 1 hour, the only one that takes the singular.
    m_unitLabel->setText(m_periodCombo->currentIndex() == 0 ? QStringLiteral("hour") : QStringLiteral("hours"));
    const bool local = m_localCheckBox->isChecked();
    const bool remote = m_remoteCheckBox->isChecked();
    // One period serves both targets, so it can be changed as soon as either is switched on.
    // Disabled fields keep their text, and accept() stores it all the same.
    m_periodCombo->setEnabled(local || remote);
    m_localFileEdit->setEnabled(local);
    for (QLineEdit* edit : {m_serverEdit, m_userEdit, m_passwordEdit, m_remotePathEdit})
        edit->setEnabled(remote);
}

void DlgWebOptions::onBrowse()
{
    TaskPrompts::FileChoice choice;
    choice.title = QStringLiteral("Vireloom - Select a local web page");
    choice.start = m_localFileEdit->text();
    choice.mode = TaskPrompts::FileMode::OpenOrNew;
    // The chosen report type decides the suffix and the filter offered; a path already in the
    // field is not renamed when the type changes.
    if (m_htmlRadio->isChecked()) {
        choice.defaultSuffix = QStringLiteral("htm");
        choice.filter = QStringLiteral("HTML files (*.htm *.html);;All files (*)");
    } else {
        choice.defaultSuffix = QStringLiteral("txt");
        choice.filter = QStringLiteral("Text files (*.txt);;All files (*)");
    }
    // The field changes only when chooseFile() reports a choice, so a cancelled prompt leaves the
    // earlier path in place.
    QString path;
    if (m_prompts.chooseFile(this, choice, path))
        m_localFileEdit->setText(path);
}

void DlgWebOptions::accept()
{
    // Without this, OK pressed before the timer fired would store blank fields over the real
    // settings.
    loadSettings();
    // Starts from the current settings and not from a blank structure, so values this dialog does
    // not show survive the write.
    PcTaskSettings settings = m_control.pcTaskSettings();
    // With no item selected the index is -1 and the stored period is kept.
    settings.webPeriod = TaskPeriods::hoursAt(m_periodCombo->currentIndex(), settings.webPeriod);
    settings.web.html = m_htmlRadio->isChecked();
    // Blanks around the server address are cut off; the user name, password and paths are stored
    // exactly as typed.
    settings.web.server = m_serverEdit->text().trimmed();
    settings.web.user = m_userEdit->text();
    settings.web.password = m_passwordEdit->text();
    settings.web.remotePath = m_remotePathEdit->text();
    settings.web.publishLocal = m_localCheckBox->isChecked();
    settings.web.publishRemote = m_remoteCheckBox->isChecked();
    settings.web.localPath = m_localFileEdit->text();
    m_control.setPcTaskSettings(settings);
    QDialog::accept();
}

} // namespace vireloom
