#include "cstaticlink.h"

#include <QApplication>
#include <QMouseEvent>

namespace vireloom {

CStaticLink::CStaticLink(const QString& url, QWidget* parent)
    : QLabel(parent)
    , m_link(url)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setColour(QColor(UnvisitedColour));
}

/// \brief Sets the address opened by a click.
void CStaticLink::setUrl(const QString& url)
{
    m_link = url;
}

void CStaticLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Without an address of its own the link opens the address it shows.
    if (m_link.GetUrl().isEmpty())
        m_link = text();
    if (m_link.GetUrl().isEmpty())
        return;
    if (m_link.Open())
        setColour(QColor(VisitedColour));
    else
        QApplication::beep();
}

void CStaticLink::setColour(const QColor& colour)
{
    m_colour = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

} // namespace vireloom
