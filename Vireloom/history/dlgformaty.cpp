/*
 * Edits a private copy of a graph's Y-axis format through two groups of controls. The constructor
 * fills the controls from the copy; from then on a click on a check box or radio button reads
 * every control back into it and lets the copy decide which controls are usable. OK repeats that
 * read and refuses to close while the range is unusable. The copy follows the clicks before OK
 * too, so a caller should take the format after acceptance and not after Cancel.
 */
#include "dlgformaty.h"

#include "core/product/helptopics.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vireloom {

namespace {

const QString kCaption = QStringLiteral("Vireloom -- Format Y axis");

QSpinBox* ValueBox(QWidget* parent, const QString& name, int low, int high, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range has to come before the value: a new QSpinBox spans 0 to 99, so setting -500 first
    // would leave 0 in the box, and widening the range later would not bring it back.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

DlgFormatY::DlgFormatY(const YAxisFormat& format, QWidget* parent) : QDialog(parent), m_format(format)
{
    setWindowTitle(kCaption);
    setWindowModality(Qt::WindowModal);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgFormatY::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgFormatY::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::FormatYAxis); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildFormatting());
    layout->addWidget(BuildFiltering());
    layout->addWidget(buttons);
    // Runs last because it reads all eight controls, whose pointers are null until both builders
    // have returned. It also gives the first enabled state, since setChecked sends no clicked
    // signal.
    ApplyEnabling();
}

QWidget* DlgFormatY::BuildFormatting()
{
    auto* group = new QGroupBox(QStringLiteral("Formatting"), this);
    m_auto = new QCheckBox(QStringLiteral("Auto"), group);
    m_auto->setObjectName(QStringLiteral("autoScale"));
    m_auto->setChecked(m_format.options.autoScale);
    // The limits are those of a signed 16-bit number; a value beyond them would be clamped by the
    // box and read back clamped.
    m_minimum = ValueBox(group, QStringLiteral("minimum"), -32768, 32767, m_format.minimum);
    m_maximum = ValueBox(group, QStringLiteral("maximum"), -32768, 32767, m_format.maximum);
    auto* form = new QFormLayout(group);
    form->addRow(m_auto);
    form->addRow(QStringLiteral("minimum : "), m_minimum);
    form->addRow(QStringLiteral("maximum : "), m_maximum);
    // The number boxes are not connected: a typed limit reaches the format at the next click on a
    // check box or radio button, or at OK.
    connect(m_auto, &QCheckBox::clicked, this, &DlgFormatY::ApplyEnabling);
    return group;
}

QWidget* DlgFormatY::BuildFiltering()
{
    auto* group = new QGroupBox(QStringLiteral("Noise filtering"), this);
    m_ignoreOutliers = new QCheckBox(QStringLiteral("Ignore outliers"), group);
    m_ignoreOutliers->setObjectName(QStringLiteral("ignoreOutliers"));
    m_ignoreOutliers->setChecked(m_format.options.ignoreOutliers);
    m_filter = new QCheckBox(QStringLiteral("Filter"), group);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setChecked(m_format.options.filter);
    // Both radio buttons share the group box as parent, which makes them exclusive: checking one
    // clears the other. A stored kind other than FilterSmooth selects the spikes button and is
    // read back as FilterSpikes.
    m_smooth = new QRadioButton(QStringLiteral("Smooth"), group);
    m_smooth->setObjectName(QStringLiteral("smooth"));
    m_spikes = new QRadioButton(QStringLiteral("Filter spikes"), group);
    m_spikes->setObjectName(QStringLiteral("filterSpikes"));
    (m_format.options.filterKind == GraphOptions::FilterSmooth ? m_smooth : m_spikes)->setChecked(true);
    m_factor = ValueBox(group, QStringLiteral("factor"), 0, GraphOptions::kMaxFactor, m_format.options.factor);
    auto* form = new QFormLayout(group);
    form->addRow(m_ignoreOutliers);
    form->addRow(m_filter);
    form->addRow(m_smooth);
    form->addRow(m_spikes);
    // The 0..9 here is fixed text, while the box takes its limit from kMaxFactor; change the two
    // together.
    form->addRow(QStringLiteral("factor [0..9] : "), m_factor);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_ignoreOutliers),
                                    static_cast<QAbstractButton*>(m_filter), static_cast<QAbstractButton*>(m_smooth),
                                    static_cast<QAbstractButton*>(m_spikes)})
        connect(button, &QAbstractButton::clicked, this, &DlgFormatY::ApplyEnabling);
    return group;
}

// Reads disabled controls as well, so values entered before a control was greyed out are kept.
void DlgFormatY::ReadControls()
{
    m_format.options.autoScale = m_auto->isChecked();
    m_format.options.ignoreOutliers = m_ignoreOutliers->isChecked();
    m_format.options.filter = m_filter->isChecked();
    m_format.options.filterKind = m_smooth->isChecked() ? GraphOptions::FilterSmooth : GraphOptions::FilterSpikes;
    m_format.options.factor = m_factor->value();
    m_format.minimum = m_minimum->value();
    m_format.maximum = m_maximum->value();
}

// The factor's arrows stay usable in every state (it is also the spike filter's tolerance); only
// typing into it needs smoothing chosen.
void DlgFormatY::ApplyEnabling()
{
    ReadControls();
    // Asked after the read, so that the answer fits the buttons as they stand now and not as they
    // stood before the click.
    const YAxisFormat::Enabling enabled = m_format.Enabled();
    m_ignoreOutliers->setEnabled(enabled.ignoreOutliers);
    m_minimum->setEnabled(enabled.range);
    m_maximum->setEnabled(enabled.range);
    m_smooth->setEnabled(enabled.filterKinds);
    m_spikes->setEnabled(enabled.filterKinds);
    // QSpinBox::setReadOnly would stop the arrows as well, so the inner line edit is looked up and
    // locked by itself.
    if (QLineEdit* typing = m_factor->findChild<QLineEdit*>())
        typing->setReadOnly(!enabled.factorTyping);
}

// A manual range of no width would squash every line onto the axis.
void DlgFormatY::accept()
{
    // Picks up numbers typed since the last click before the range is tested.
    ApplyEnabling();
    if (!m_format.RangeUsable()) {
        MessageBox::warning(this, kCaption, QStringLiteral("The maximum must be greater than the minimum."));
        return;
    }
    QDialog::accept();
}

} // namespace vireloom
