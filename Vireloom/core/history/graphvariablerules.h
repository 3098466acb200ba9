#pragma once

#include <QString>
#include <QStringList>

namespace vireloom {

/// The rules of the new-graph dialog: how a logged variable is listed, how the two sorted lists
/// take moved items, what OK accepts, and how many records a graph needs.
class GraphVariableRules {
public:
    static constexpr int kMaxGraphed = 16;
    static constexpr int kMinRecords = 4;
    /// The most selected items one move takes.
    static constexpr int kMaxMoved = 256;

    /// \brief "name  (output)" when an output of the controller has exactly that name, else "name  (input)".
    static QString LoggedItemText(const QString& name, const QStringList& outputNames);
    /// \brief Where a sorted list puts a new item: after every item that sorts before or with it,
    /// letter case ignored.
    static int SortedPosition(const QStringList& items, const QString& text);
    /// \brief Whether the list holds the text, letter case ignored (a list's exact search).
    static bool Holds(const QStringList& items, const QString& text);
    /// \brief The message OK answers for the name and the graphed count; empty when they are accepted.
    static QString OkProblem(const QString& graphName, int graphedCount);
    /// \brief Whether a log of that many records can be graphed.
    static bool EnoughRecords(int recordCount) { return recordCount >= kMinRecords; }
};

} // namespace vireloom
