/*
 * Builds one graph from a controller's logged variables and keeps its model, panes and legend in
 * step. Create reads the data first and makes the panes and legend only when that succeeds. Zoom
 * and Scroll change the model's view and then go through Refresh, which reads again and has the
 * panes redo their scale and plot. The panes reach each other and the owner only through this
 * window, which passes crosshair positions between them and queues status texts to the owner.
 */
#include "graphwnd.h"

#include "core/history/controllergraphsource.h"
#include "core/records/moorwarden.h"
#include "core/records/userinputhold.h"
#include "graphanalog.h"
#include "graphboolean.h"
#include "graphcolours.h"
#include "graphfont.h"
#include "widgets/messagebox.h"

#include <QMetaObject>
#include <QPainter>
#include <QPushButton>

namespace vireloom {

namespace {

constexpr int kLegendTop = 20;
constexpr int kLegendPitch = 15;
constexpr int kLayoutInset = 5;
// The legend's colour strip is as wide as this many blanks of the graph's font.
constexpr int kStripBlanks = 28;

} // namespace

GraphWnd::GraphWnd(Moorwarden& manager, QObject* ownerDialog, QWidget* parent)
    : QFrame(parent), m_manager(manager), m_owner(ownerDialog), m_font(GraphFont::Get())
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
}

// The panes read the model; they go before it does.
GraphWnd::~GraphWnd()
{
    // Left to the base class, the child panes would be deleted only after m_model, a member of
    // this class, was already destroyed.
    delete m_analog;
    delete m_boolean;
}

int GraphWnd::Create(const QString& controllerEntry, const QStringList& variables)
{
    m_controllerEntry = controllerEntry;
    std::string name;
    std::string address;
    Moorwarden::ParseEntry(controllerEntry.toStdString(), name, address);
    m_controllerName = QString::fromStdString(name);
    m_source = std::make_unique<ControllerGraphSource>(m_manager, controllerEntry.toStdString());
    TakeVariables(variables);
    std::vector<std::string> bareNames;
    // Keeps the text up to the first blank, so "FLOW m3/h" is read as "FLOW". Leading blanks are
    // skipped.
    for (const QString& variable : m_variables)
        bareNames.push_back(variable.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toStdString());
    m_model.SetPlotWidth(contentsRect().width() - kPlotWidthMargin);
    // A click could delete this graph while its pages are fetched: the reads hold the user's input.
    const UserInputHold hold;
    // On failure no pane or legend button exists, so the other methods test the pane pointers
    // before using them.
    if (m_model.Create(*m_source, bareNames) == 0) {
        update();
        return 0;
    }
    CreatePanes();
    CreateLegend();
    return 1;
}

void GraphWnd::TakeVariables(const QStringList& variables)
{
    m_variables = variables.mid(0, GraphModel::kMaxSeries);
    if (variables.size() > GraphModel::kMaxSeries)
        MessageBox::warning(this, QStringLiteral("Vireloom"), QStringLiteral("Too many variables to fit in a single graph"));
}

int GraphWnd::OnOffPaneHeight() const
{
    return BooleanPlot::PaneHeight(m_model.OnOffCount());
}

void GraphWnd::CreatePanes()
{
    const int onOffHeight = OnOffPaneHeight();
    // The analog pane is made only if the on/off bars leave it some height.
    if (m_model.AnalogCount() > 0 && contentsRect().height() - onOffHeight != 0) {
        m_analog = new GraphAnalog(this);
        // Placed before Init, which takes the scale's height and the plot's width from the pane's
        // geometry. The on/off pane's height is already allowed for, though that pane does not
        // exist yet.
        PlacePanes();
        m_analog->show();
        m_analog->Init(this);
    }
    if (onOffHeight != 0) {
        m_boolean = new GraphBoolean(this);
        PlacePanes();
        m_boolean->show();
        m_boolean->Init(this);
    }
}

// The analog pane over the on/off pane, both right of the legend, in the area inside the frame.
void GraphWnd::PlacePanes()
{
    const QRect client = contentsRect();
    const int onOffHeight = OnOffPaneHeight();
    if (m_analog != nullptr)
        m_analog->setGeometry(client.left() + kLegendWidth, client.top(), client.width() - kLegendWidth,
                              client.height() - onOffHeight);
    // QRect::bottom() is the last row inside, hence the + 1. With top 1, height 300 and an on/off
    // height of 80, the analog pane fills rows 1 to 220 and this one starts at 300 + 1 - 80 = 221.
    if (m_boolean != nullptr)
        m_boolean->setGeometry(client.left() + kLegendWidth, client.bottom() + 1 - onOffHeight,
                               client.width() - kLegendWidth, onOffHeight);
}

void GraphWnd::CreateLegend()
{
    const auto& names = m_model.BareNames();
    for (size_t k = 0; k < names.size(); ++k) {
        auto* button = new QPushButton(QString::fromStdString(names[k]), this);
        button->setCheckable(true);
        button->setFont(m_font);
        // The same top and pitch place the colour strips in paintEvent, so both must change
        // together; the button for index 2 sits at 20 + 15 * 2 = 50.
        button->setGeometry(10, kLegendTop + kLegendPitch * static_cast<int>(k), 70, kLegendPitch);
        connect(button, &QPushButton::clicked, this, [this, k] { OnLegendButton(static_cast<int>(k)); });
        button->show();
        m_legend.push_back(button);
    }
}

void GraphWnd::Refresh(bool repaint)
{
    const UserInputHold hold;
    // When the read fails the panes are left alone and keep their cached plots.
    if (!m_source || !m_model.Refresh(*m_source))
        return;
    if (m_boolean != nullptr)
        m_boolean->Resize(repaint);
    if (m_analog != nullptr)
        m_analog->Rescale(repaint);
}

void GraphWnd::Layout(const QRect& rectangle, bool repaint)
{
    setGeometry(rectangle.adjusted(kLayoutInset, kLayoutInset, -kLayoutInset, -kLayoutInset));
    show();
    // Follows setGeometry, because contentsRect() depends on the new size, and precedes the panes'
    // redraw, which uses the model.
    m_model.SetPlotWidth(contentsRect().width() - kPlotWidthMargin);
    PlacePanes();
    if (m_analog != nullptr && m_analog->height() > 0)
        m_analog->Rescale(repaint);
    if (m_boolean != nullptr)
        m_boolean->Resize(repaint);
    if (repaint)
        update();
}

void GraphWnd::Zoom(int direction)
{
    if (m_model.Zoom(direction))
        Refresh(true);
}

void GraphWnd::Scroll(int steps)
{
    if (m_model.Scroll(steps))
        Refresh(true);
}

void GraphWnd::SetCrosshair(int x, int y, bool show)
{
    // Each pane that changes calls back into this method; the recursion stops because a pane
    // ignores a position it already has.
    if (m_boolean != nullptr)
        m_boolean->SetCrosshair(x, y, show);
    if (m_analog != nullptr)
        m_analog->SetCrosshair(x, y, show);
}

int GraphWnd::ControllerIndex() const
{
    return m_source ? m_source->ControllerIndex() : -1;
}

void GraphWnd::GetLastRecordDate(int, int& month, int& day) const
{
    if (!m_model.LastRecordDate(month, day))
        month = day = 0;
}

void GraphWnd::OnStatusText(const QString& text)
{
    // m_owner clears itself when the owner is destroyed, so a late text is dropped. The slot is
    // found by name at run time, so a rename there would not fail to compile.
    if (m_owner)
        QMetaObject::invokeMethod(m_owner, "OnLogProgress", Qt::QueuedConnection, Q_ARG(QString, text));
}

// The buttons act as one group of radio buttons of which a second click clears the checked one.
void GraphWnd::OnLegendButton(int legendIndex)
{
    // Compared before SetSelected changes the selection. With 3 selected, a click on 3 stores -1
    // and a click on 5 stores 5.
    const bool clear = legendIndex == m_model.Selected();
    m_model.SetSelected(clear ? -1 : legendIndex);
    // A checkable button has already toggled itself on the click, so every state is set again from
    // the selection. setChecked does not emit clicked, so this does not call itself.
    for (size_t k = 0; k < m_legend.size(); ++k)
        m_legend[k]->setChecked(!clear && static_cast<int>(k) == legendIndex);
    if (m_analog != nullptr)
        m_analog->InvalidatePlot(true);
    if (m_boolean != nullptr)
        m_boolean->InvalidatePlot(true);
}

void GraphWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette().color(QPalette::Button));
    painter.drawText(10, 5 + metrics.ascent(), m_controllerName);
    const int stripWidth = metrics.horizontalAdvance(QString(kStripBlanks, QLatin1Char(' ')));
    // Runs over the buttons, not the names, so a graph whose Create failed paints its title alone.
    for (size_t k = 0; k < m_legend.size(); ++k)
        painter.fillRect(3, kLegendTop + kLegendPitch * static_cast<int>(k), stripWidth, metrics.height(),
                         GraphColours::Of(static_cast<int>(k)));
}

} // namespace vireloom
