#pragma once

#include "core/history/graphmodel.h"

#include <QFont>
#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QPushButton;

namespace vireloom {

class ControllerGraphSource;
class GraphAnalog;
class GraphBoolean;
class Moorwarden;

/// One graph of the history window: the logged history of up to 16 variables of one controller, a
/// legend strip on the left, the analog pane and, under it, the on/off pane.
///
/// How the history window drives it: it constructs the graph as a child of its graph area with
/// itself as owner, calls Create with the controller entry and the variables from the new-graph
/// dialog, then Layout with the area; its buttons call Refresh, Zoom and Scroll, and it shows the
/// month and day of GetLastRecordDate. It deletes the graph to remove it: commands come from the
/// panes queued (Q_INVOKABLE OnGraphCommand(int), ids in graphcommand.h), so no pane is on the stack
/// then. The panes' status texts reach it queued through Q_INVOKABLE OnLogProgress(const QString&),
/// the same road the log reader's page texts take while it is the controller's progress window. The
/// Y-axis format dialog is a child of the owner, which ends it (CloseFormatYDialog) by finding it.
class GraphWnd : public QFrame {
    Q_OBJECT
public:
    static constexpr int kLegendWidth = 100;
    /// The plot is this much narrower than the window (legend and margins).
    static constexpr int kPlotWidthMargin = 150;

    GraphWnd(Moorwarden& manager, QObject* ownerDialog, QWidget* parent = nullptr);
    ~GraphWnd() override;

    /// \brief Reads the variables (a name, optionally followed by a blank and more) of the controller
    /// and builds panes and legend; 1, or 0 when a variable could not be read (the graph then shows
    /// its title only). More than 16 variables are refused with a message; the first 16 are graphed.
    int Create(const QString& controllerEntry, const QStringList& variables);
    /// \brief Reads every series and the times again and rescales; nothing changes when a read fails.
    void Refresh(bool repaint);
    /// \brief Places the graph 5 pixels inside the rectangle (of its parent) and its panes in it.
    void Layout(const QRect& rectangle, bool repaint);
    /// \brief In (direction > 0) or out.
    void Zoom(int direction);
    /// \brief -100 to the start, -1 back, 1 forward, 100 to the end.
    void Scroll(int steps);
    /// \brief Passes a crosshair position to the on/off pane, then to the analog pane.
    void SetCrosshair(int x, int y, bool show);
    /// \brief The controller's index in the network manager, or -1.
    int ControllerIndex() const;
    /// \brief Month and day of the view's last record (0 and 0 when there is none); the selector is 1.
    void GetLastRecordDate(int selector, int& month, int& day) const;
    QObject* GetOwnerDialog() const { return m_owner; }
    /// \brief A pane's status text, posted on to the history window.
    void OnStatusText(const QString& text);
    /// \brief A click on legend button k: it becomes the selected variable (drawn thick), or, selected
    /// already, the selection is cleared.
    void OnLegendButton(int legendIndex);

    GraphModel& Model() { return m_model; }
    const GraphModel& Model() const { return m_model; }
    GraphAnalog* AnalogPane() const { return m_analog; }
    GraphBoolean* BooleanPane() const { return m_boolean; }
    const QString& ControllerName() const { return m_controllerName; }
    const QStringList& Variables() const { return m_variables; }
    QPushButton* LegendButton(int legendIndex) const { return m_legend.at(static_cast<size_t>(legendIndex)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeVariables(const QStringList& variables);
    int OnOffPaneHeight() const;
    void CreatePanes();
    void PlacePanes();
    void CreateLegend();

    Moorwarden& m_manager;
    QPointer<QObject> m_owner;
    QString m_controllerEntry;
    QString m_controllerName;
    QStringList m_variables;
    std::unique_ptr<ControllerGraphSource> m_source;
    GraphModel m_model;
    QFont m_font;
    GraphAnalog* m_analog = nullptr;
    GraphBoolean* m_boolean = nullptr;
    std::vector<QPushButton*> m_legend;
};

} // namespace vireloom
