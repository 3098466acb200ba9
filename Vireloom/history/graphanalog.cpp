/*
 * Draws a graph's analog variables against a value axis and turns mouse input into a readout, a
 * menu and a format dialog. Init comes first and binds the pane to its graph, whose model holds
 * the data. m_scale is shared by the plot and the readout, so both agree on where a value lies. A
 * new size or range goes through Rescale, which refits m_scale and marks the cached plot stale. A
 * menu choice goes through OnCommand, to FormatYAxis or queued to the graph's owner.
 */
#include "graphanalog.h"

#include "core/history/crosshairreadout.h"
#include "core/history/yaxisformat.h"
#include "dlgformaty.h"
#include "graphcommand.h"
#include "graphwnd.h"

#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>

namespace vireloom {

namespace {

// Must agree with GraphWnd, which takes 150 off its inner width, 100 of it for the legend: an
// inner width of 600 gives 600 - 150 = 450 there and 500 - 50 = 450 here.
constexpr int kPlotWidthMargin = 50;
constexpr int kRightMargin = 20;

} // namespace

GraphAnalog::GraphAnalog(QWidget* parent) : GraphPane(parent) {}

void GraphAnalog::Init(GraphWnd* graph)
{
    Bind(graph);
    m_scale.SetAuto(Model().ValueMinimum(), Model().ValueMaximum(), height());
    graph->Model().SetPlotWidth(width() - kPlotWidthMargin);
    graph->Model().SetCrosshair(GraphModel::Crosshair::None);
    PostStatus(CrosshairReadout::Ready());
}

void GraphAnalog::Rescale(bool repaint)
{
    if (Graph() == nullptr)
        return;
    ApplyScale();
    Graph()->Model().SetCrosshair(GraphModel::Crosshair::None);
    InvalidatePlot(repaint);
}

void GraphAnalog::ApplyScale()
{
    GraphModel& model = Graph()->Model();
    // Auto scale takes the bounds from the model. Manual scale keeps its bounds, changes only the
    // height, and hands the bounds to the model as its range.
    if (model.Options().autoScale) {
        m_scale.SetAuto(model.ValueMinimum(), model.ValueMaximum(), height());
    } else {
        m_scale.SetManual(m_scale.Lower(), m_scale.Upper(), height());
        model.SetValueRange(m_scale.Lower(), m_scale.Upper());
    }
}

void GraphAnalog::RenderPlot(QPainter& painter, QSize size)
{
    m_plot.Render(painter, Model(), m_scale, size);
}

void GraphAnalog::DrawCrosshair(QPainter& painter) const
{
    const GraphModel::Crosshair mode = Model().CrosshairMode();
    const QPoint p = CrosshairPosition();
    if (mode == GraphModel::Crosshair::None || p.x() < TimeAxis::kLeft || p.x() > width() - kRightMargin)
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(p.x(), AnalogScale::kMargin, p.x(), PlotHeight() + AnalogScale::kMargin);
    // Only a crosshair started in this pane gets the horizontal line; one echoed from the on/off
    // pane carries a y measured in that pane.
    if (mode == GraphModel::Crosshair::FromAnalog && p.y() >= AnalogScale::kMargin
        && p.y() <= PlotHeight() + AnalogScale::kMargin)
        painter.drawLine(TimeAxis::kLeft, p.y(), width() - kRightMargin, p.y());
}

void GraphAnalog::Readout(QPoint p)
{
    const int record = Model().Axis().RecordAt(p.x());
    if (record >= 0 && record < Model().View().End())
        PostStatus(CrosshairReadout::Analog(Model().TimeOf(record), m_scale.ValueAt(p.y())));
}

void GraphAnalog::RightPress(QPoint p)
{
    QMenu menu; // no parent: the graph may go while the menu is open
    const std::pair<int, const char*> items[] = {
        {MenuRefresh, "&Refresh"},   {MenuRebuild, "Re&build"},         {MenuLogNow, "&Log now"},
        {MenuNewGraph, "&New graph"}, {MenuRemoveGraph, "Re&move graph"},
    };
    for (const auto& [item, text] : items)
        menu.addAction(QString::fromLatin1(text))->setData(item);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Format Y axis"))->setData(int{MenuFormatY});
    const QPointer<GraphAnalog> self(this);
    if (const QAction* chosen = menu.exec(mapToGlobal(p)); chosen != nullptr && self)
        OnCommand(chosen->data().toInt());
}

// The history window may delete this graph for a command, so the commands reach it queued.
void GraphAnalog::OnCommand(int item)
{
    QObject* owner = Graph() != nullptr ? Graph()->GetOwnerDialog() : nullptr;
    if (owner == nullptr)
        return;
    if (item == MenuFormatY) {
        FormatYAxis();
        return;
    }
    // The owner knows Refresh by another id, so 496 becomes 1044, while 497 to 500 are equal in
    // both enums and pass unchanged. Other ids are dropped.
    const int command = item == MenuRefresh ? int{GraphRefresh} : item;
    if (command == GraphRefresh || (command >= GraphRebuild && command <= GraphRemove))
        QMetaObject::invokeMethod(owner, "OnGraphCommand", Qt::QueuedConnection, Q_ARG(int, command));
}

void GraphAnalog::FormatYAxis()
{
    GraphModel& model = Graph()->Model();
    const GraphOptions before = model.Options();
    YAxisFormat format{before, m_scale.Lower(), m_scale.Upper()};
    auto* owner = qobject_cast<QWidget*>(Graph()->GetOwnerDialog());
    DlgFormatY dialog(format, owner != nullptr ? owner : window());
    const QPointer<GraphAnalog> self(this);
    if (dialog.exec() != QDialog::Accepted || !self)
        return; // also when the graph went while the dialog was open
    format = dialog.Format();
    model.Options() = format.options;
    // Needed before Rescale: in manual mode ApplyScale reads the bounds back from m_scale, in auto
    // mode it replaces them.
    m_scale.SetManual(format.minimum, format.maximum, height());
    // Refresh calls Rescale on this pane once its reads succeed, so this path ends here.
    if (YAxisFormat::ApplyKind(before, format.options) == YAxisFormat::Apply::Refresh) {
        Graph()->Refresh(true);
        return;
    }
    // Auto switched back on scales to the data, not to the manual range last copied into the graph.
    if (format.options.autoScale)
        model.ComputeValueRange();
    Rescale(true);
}

} // namespace vireloom
