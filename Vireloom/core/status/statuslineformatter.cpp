/*
 * Turns controller copies into status text in four styles: padded plain text, HTML, tab-separated
 * and comma-separated. Each line starts with a header of alarm mark, date, name, address and
 * module count, and goes on with one block of values per module. Plain text and HTML show point
 * names beside the values, while the separated styles give the values alone. The current time is
 * passed in, and nothing is kept between calls.
 */
#include "statuslineformatter.h"

#include <algorithm>

#include "core/time/englishtime.h"
#include "core/time/localtime.h"

namespace vireloom {

namespace {

constexpr int noDataValue = 0x8000;

QString inserted(const QString& text, StatusStyle style)
{
    // Names and addresses are free text and need escaping in HTML; the marks and values are built
    // here from fixed words and numbers.
    return style == StatusStyle::Html ? text.toHtmlEscaped() : text;
}

QString alarmMark(bool alarm, StatusStyle style)
{
    const QString mark = alarm ? QStringLiteral("* ALARM *") : QStringLiteral("(no alarm)");
    switch (style) {
    case StatusStyle::PlainText:
        return mark + QLatin1Char(' ');
    case StatusStyle::Html:
        return QStringLiteral("<b>") + mark + QStringLiteral("</b> ");
    case StatusStyle::TabSeparated:
        return mark + QLatin1Char('\t');
    case StatusStyle::CommaSeparated:
        // The comma style shares the return after the switch, which also covers a value outside
        // the enumeration.
        break;
    }
    return mark + QStringLiteral(", ");
}

QString lineEnd(StatusStyle style)
{
    return style == StatusStyle::Html ? QStringLiteral("<br>") : QStringLiteral("\n");
}

} // namespace

QString StatusLineFormatter::header(const ControllerStatus& controller, StatusStyle style, std::int64_t runTime,
                                    std::int64_t now)
{
    // A run time of 0 means that none is given: the date is then made from now, in its own
    // wording.
    const QString date = runTime == 0 ? EnglishTime::statusDateNow(LocalTime::of(now))
                                      : EnglishTime::statusDateRun(LocalTime::of(runTime));
    return alarmMark(controller.alarmState > 0, style) + date
           + inserted(controller.name, style) + QStringLiteral(", ") + inserted(controller.addressText, style)
           + QStringLiteral(", (") + QString::number(controller.modules.size()) + QLatin1Char(')');
}

QString StatusLineFormatter::FormatStatusLine(const ControllerStatus& controller, StatusStyle style,
                                              std::int64_t runTime, std::int64_t now)
{
    QString line = header(controller, style, runTime, now);
    switch (style) {
    case StatusStyle::PlainText:
        line += QLatin1Char('\n');
        break;
    case StatusStyle::Html:
        line = QStringLiteral("<b>") + line + QStringLiteral("</b><br><br>");
        break;
    case StatusStyle::TabSeparated:
        line += QLatin1Char('\t');
        break;
    case StatusStyle::CommaSeparated:
        line += QLatin1Char(',');
        break;
    }
    for (const ModuleStatus& module : controller.modules)
        line += FormatValues(module, style);
    // Each value brings its own comma, so "5,error," ends as "5,error". The loop also removes the
    // comma after the header when no named point follows. Lines of the other styles end in a line
    // feed, a tab or a tag here and stay as they are, so a trailing tab is kept.
    while (line.endsWith(QLatin1Char(',')))
        line.chop(1);
    return line + lineEnd(style);
}

QString StatusLineFormatter::pointText(const ModuleStatus& module, int point, StatusStyle style)
{
    const auto index = static_cast<size_t>(point);
    // Bit 0 of the point's configuration byte marks it as in use; points 0 to 15 read the first 16
    // of the 32 bytes.
    if ((module.configuration[index] & 1) == 0)
        return QStringLiteral("not used");
    const int value = module.values[index];
    // Only the low 16 bits are compared, so the pattern is found whether or not it was
    // sign-extended: 32768 and -32768 both give 0x8000 and read "error".
    if ((value & 0xFFFF) == noDataValue)
        return QStringLiteral("error");
    // The plain style pads to six characters, so 42 gets four leading spaces. FormatValues pads
    // again, which leaves numbers unchanged, brings "error" to six and lets the longer "not used"
    // stand in full.
    return style == StatusStyle::PlainText ? QStringLiteral("%1").arg(value, 6) : QString::number(value);
}

QString StatusLineFormatter::FormatValues(const ModuleStatus& module, StatusStyle style)
{
    QString block = style == StatusStyle::Html ? QStringLiteral("<table>") : QString();
    for (int point = 0; point < 16; ++point) {
        const QString& name = module.variableNames[static_cast<size_t>(point)];
        // Unnamed points are left out in every style, so the number of columns in the separated
        // styles depends on how many points have names.
        if (name.isEmpty())
            continue;
        const QString value = pointText(module, point, style);
        switch (style) {
        case StatusStyle::PlainText:
            // Texts are padded as "%16s %6s"; concatenated so a '%' in a name is never a placeholder.
            block += QStringLiteral("%1").arg(name, 16) + QLatin1Char(' ') + QStringLiteral("%1").arg(value, 6)
                     + QLatin1Char('\n');
            break;
        case StatusStyle::Html:
            block += QStringLiteral("<tr><td>") + inserted(name, style) + QStringLiteral("</td><td>") + value
                     + QStringLiteral("</td></tr>");
            break;
        case StatusStyle::TabSeparated:
            block += value + QLatin1Char('\t');
            break;
        case StatusStyle::CommaSeparated:
            block += value + QLatin1Char(',');
            break;
        }
    }
    if (style == StatusStyle::PlainText)
        block += QLatin1Char('\n');
    else if (style == StatusStyle::Html)
        block += QStringLiteral("\n</table>");
    return block;
}

void StatusLineFormatter::FormatStatus(QString& text, const std::vector<ControllerStatus>& controllers,
                                       StatusStyle style, std::int64_t runTime, std::int64_t now)
{
    // Lines are appended to what the text already holds; it is not cleared first.
    for (const ControllerStatus& controller : controllers)
        text += FormatStatusLine(controller, style, runTime, now);
}

QString StatusLineFormatter::emailStatusText(const std::vector<ControllerStatus>& controllers, std::int64_t now)
{
    QString text;
    FormatStatus(text, controllers, StatusStyle::PlainText, 0, now);
    const bool alarm = std::any_of(controllers.begin(), controllers.end(),
                                   [](const ControllerStatus& controller) { return controller.alarmState > 0; });
    // One banner goes before the whole text, however many controllers are in alarm; each line
    // still carries its own mark.
    if (alarm)
        text.prepend(QStringLiteral("*** ALARM ***\r\n"));
    return text;
}

} // namespace vireloom
