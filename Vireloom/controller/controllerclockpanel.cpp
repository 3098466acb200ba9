/*
 * Shows a controller's clock in a date picker and a time picker and keeps it running between
 * reads. A read, the PC's time and the one-second tick all go through ShowClock, which gives both
 * pickers the same moment. The time picker holds the full date and time that the tick advances.
 * Failed requests go through the host's reporter, whose answer decides the result.
 */
#include "controllerclockpanel.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLocale>
#include <QPushButton>

#include "core/controller/controllerclock.h"
#include "core/time/clock.h"
#include "dialogfailurereporter.h"

namespace vireloom {

namespace {
constexpr int kTickMs = 1000;
}

ControllerClockPanel::ControllerClockPanel(DialogTransport& transport, const DialogFailureReporter& failures,
                                           const Clock& pcClock, QWidget* parent)
    : QGroupBox(QStringLiteral("Controller time"), parent)
    , m_requests(transport)
    , m_failures(failures)
    , m_pcClock(pcClock)
{
    setObjectName(QStringLiteral("controllerTimeGroup"));
    m_date = BuildPicker(QStringLiteral("dateEdit"), QLocale().dateFormat(QLocale::ShortFormat), this);
    m_date->setCalendarPopup(true);
    m_time = BuildPicker(QStringLiteral("timeEdit"), QStringLiteral("HH:mm:ss"), this);
    m_setToPcTime = new QPushButton(QStringLiteral("Set to PC time"), this);
    m_setToPcTime->setObjectName(QStringLiteral("setToPcTimeButton"));
    // Keeps Enter in the host dialog from pressing this button, which would write to the
    // controller.
    m_setToPcTime->setAutoDefault(false);
    connect(m_setToPcTime, &QPushButton::clicked, this, &ControllerClockPanel::SetToPcTime);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_date, 0, 0);
    layout->addWidget(m_time, 1, 0);
    layout->addWidget(m_setToPcTime, 2, 0);

    // The tick starts before any read, so until then the pickers run on from their initial value.
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &ControllerClockPanel::Tick);
    m_tick.start();
}

QDateTimeEdit* ControllerClockPanel::BuildPicker(const QString& name, const QString& format, QWidget* parent)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(format);
    picker->setAlignment(Qt::AlignRight);
    // Both pickers get the full range of dates, because the time picker carries a date too,
    // although it displays only the time.
    picker->setDateTimeRange(QDateTime(ControllerClock::FirstDate(), QTime(0, 0)),
                             QDateTime(ControllerClock::LastDate(), QTime(23, 59, 59)));
    return picker;
}

int ControllerClockPanel::ReadRTC()
{
    QDateTime clock;
    // On failure the pickers are not touched and run on from what they showed.
    if (!m_failures.Passed(m_requests.ReadClock(clock)))
        return 0;
    ShowClock(clock);
    return 1;
}

int ControllerClockPanel::WriteRTC()
{
    return m_failures.Passed(m_requests.WriteClock(m_date->date(), m_time->time())) ? 1 : 0;
}

QDateTime ControllerClockPanel::Shown() const
{
    return m_time->dateTime();
}

// The pickers run on from what was last read or written; the user's own edits are never sent and
// the date picker takes the time picker's date again here.
void ControllerClockPanel::Tick()
{
    // Adding to the full date and time carries over midnight: 23:59:59 on 31 January becomes
    // 00:00:00 on 1 February, and the date picker follows.
    ShowClock(m_time->dateTime().addSecs(1));
}

void ControllerClockPanel::SetToPcTime()
{
    // The pickers must be set first, because WriteRTC sends what they hold. If the write fails,
    // they still show the PC's time.
    ShowClock(QDateTime::fromSecsSinceEpoch(m_pcClock.now()));
    WriteRTC(); // a failure has been told by the write
}

void ControllerClockPanel::ShowClock(const QDateTime& clock)
{
    m_time->setDateTime(clock);
    m_date->setDateTime(clock);
}

} // namespace vireloom
