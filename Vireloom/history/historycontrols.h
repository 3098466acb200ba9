#pragma once

#include "core/history/historypaging.h"

#include <QString>

#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QTabBar;
class QWidget;

namespace vireloom {

class HistoryList;
class RButton;

/// The History window's controls: the tab row over the area that holds the list and the graphs,
/// the record date with the step buttons, the command buttons, the status line and the PC time;
/// and which of them a controller tab or a graph tab enables.
class HistoryControls {
public:
    /// What the buttons ask of the window; every click reaches it through the window's command road.
    struct Commands {
        std::function<void(const std::function<void()>&)> run;
        std::function<void(HistoryPaging::Step)> step;
        std::function<void()> refresh;
        std::function<void()> rebuild;
        std::function<void()> logNow;
        std::function<void()> newGraph;
        std::function<void()> exportOrDelete;
        std::function<void()> help;
        std::function<void()> close;
    };

    HistoryControls(QDialog& window, const Commands& commands);

    QTabBar* TabBar() const { return m_tabBar; }
    QWidget* GraphArea() const { return m_graphArea; }
    HistoryList* List() const { return m_list; }
    void SetStatus(const QString& text);
    void SetRecordDate(const QString& text);
    void SetPcTime(const QString& text);

    /// \brief The step buttons' labels of the list, "<" and ">".
    void ShowListLabels();
    /// \brief A controller tab: the steps a log of that many records allows from the position.
    void EnableForList(int records, int position, bool busy);
    /// \brief A graph tab: zoom and scroll, "Delete graph", and the month and day of its last record.
    void EnableForGraph(int month, int day, bool busy, bool logged);
    /// \brief Whether Shift was held at the last press of this step's own button; that state is used up.
    bool TakeShift(HistoryPaging::Step step);

private:
    QWidget* BuildSideColumn(QDialog& window, const Commands& commands);
    QWidget* BuildSteps(QWidget* parent, const Commands& commands);
    QPushButton* AddButton(QDialog& window, const QString& text, const QString& objectName,
                           const std::function<void()>& action, const Commands& commands);
    void EnableCommands(bool busy, bool logged);

    QTabBar* m_tabBar = nullptr;
    QWidget* m_graphArea = nullptr;
    HistoryList* m_list = nullptr;
    QLabel* m_recordDate = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_pcTime = nullptr;
    QPushButton* m_older = nullptr;
    QPushButton* m_newer = nullptr;
    RButton* m_pageOlder = nullptr;
    RButton* m_pageNewer = nullptr;
    QPushButton* m_oldest = nullptr;
    QPushButton* m_newest = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_rebuild = nullptr;
    QPushButton* m_logNow = nullptr;
    QPushButton* m_newGraph = nullptr;
    QPushButton* m_exportOrDelete = nullptr;
};

} // namespace vireloom
