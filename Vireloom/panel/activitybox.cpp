/*
 * Appends log text at the end of the box and then sets the scroll position itself, from where the
 * bar stood before the append.
 */
#include "activitybox.h"

#include <QScrollBar>

namespace vireloom {

namespace {
QString trimLineBreaks(const QString& text)
{
    // Breaks inside the text stay; a text of nothing but breaks ends with first equal to last and
    // gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    while (first < last && isBreak(text.at(first)))
        ++first;
    while (last > first && isBreak(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}
} // namespace

ActivityBox::ActivityBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("activityBox"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

/// \brief Appends the text, without its leading and trailing line breaks, on a line of its own.
void ActivityBox::AppendLine(const QString& text)
{
    QScrollBar* bar = verticalScrollBar();
    // Read before the append, which can raise the maximum: with a maximum of 100, a value of 95
    // follows the end and 94 stays put.
    const bool followsEnd = bar->value() >= bar->maximum() - FollowDistance;
    const int position = bar->value();
    appendPlainText(trimLineBreaks(text));
    bar->setValue(followsEnd ? bar->maximum() : position);
}

} // namespace vireloom
