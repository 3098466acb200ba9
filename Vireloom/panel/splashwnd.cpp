/*
 * Paints a fixed-size, frameless start-up window: a white ground, the picture, then the text rows
 * over it. The constructor loads the picture and font and fixes the size, which Show() relies on
 * to centre the window before it forces the first painting. paintEvent fetches its texts from
 * lines() each time, so nothing but the picture and font is kept between paintings.
 */
#include "splashwnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/product/makerwebaddress.h"
#include "core/product/producttexts.h"

namespace vireloom {

namespace {
constexpr int TextLeft = 10;
constexpr int FirstTextTop = 160;
constexpr int LineSpacing = 20;
} // namespace

SplashWnd::SplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_bitmap(QStringLiteral(":/vireloom/images/splash.svg"))
    , m_font(QStringLiteral("Tahoma"), 10)
{
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(ProductTexts::splashTitle());
    // Qt no longer clears the background with this attribute, so paintEvent must cover the whole
    // window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font.setStyleHint(QFont::SansSerif);
    setFixedSize(Width, Height);
}

/// \brief Shows the splash centred on the primary screen and paints it at once.
void SplashWnd::Show()
{
    // On an available area of 1920 x 1040 at the origin the centres are (959, 519) and (221, 113),
    // so the window moves to (738, 406). Without a screen the move is skipped.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // show() alone leaves painting to the event loop, which may not run while start-up work keeps
    // the thread busy.
    repaint();
}

/// \brief The three text lines under the picture.
QStringList SplashWnd::lines() const
{
    return {ProductTexts::splashVersionLine(), ProductTexts::noticeLine(),
            ProductTexts::webLine(MakerWebAddress::text())};
}

void SplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(0, 0, m_bitmap);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    // Opaque mode puts white behind the letters, so they stay readable where the picture reaches
    // into the text rows.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QStringList texts = lines();
    for (int line = 0; line < texts.size(); ++line) {
        // Rows start at 160, 180 and 200; the third ends at 220, inside the height of 227. A
        // fourth row would be cut off.
        const QRect area(TextLeft, FirstTextTop + line * LineSpacing, Width - TextLeft, LineSpacing);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texts.at(line));
    }
}

} // namespace vireloom
