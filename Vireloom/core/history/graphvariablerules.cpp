/*
 * Supplies the list texts, sorted insert positions and acceptance checks for choosing a graph's
 * variables.
 */
#include "graphvariablerules.h"

#include <algorithm>

namespace vireloom {

QString GraphVariableRules::LoggedItemText(const QString& name, const QStringList& outputNames)
{
    return name + (outputNames.contains(name) ? QStringLiteral("  (output)") : QStringLiteral("  (input)"));
}

int GraphVariableRules::SortedPosition(const QStringList& items, const QString& text)
{
    // The list must already be sorted ignoring case, or the binary search lands anywhere; "BETA"
    // into Alpha, beta, Gamma gives 2.
    const auto after = std::upper_bound(items.begin(), items.end(), text, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return static_cast<int>(after - items.begin());
}

bool GraphVariableRules::Holds(const QStringList& items, const QString& text)
{
    return items.contains(text, Qt::CaseInsensitive);
}

QString GraphVariableRules::OkProblem(const QString& graphName, int graphedCount)
{
    // The first failing check decides, so an empty name is reported before a wrong count. The 16
    // in the message below is literal text and must change together with kMaxGraphed.
    if (graphName.isEmpty())
        return QStringLiteral("Please enter a name for the new graph");
    if (graphedCount > kMaxGraphed)
        return QStringLiteral("Please select at most 16 variables for the new graph");
    if (graphedCount == 0)
        return QStringLiteral("Please select at least one variable for the new graph");
    return {};
}

} // namespace vireloom
