#pragma once

#include <QColor>
#include <QLabel>

#include "hyperlink.h"

namespace vireloom {

/// \brief A text that opens a web address when clicked: underlined, blue, purple once visited.
class CStaticLink : public QLabel {
    Q_OBJECT
public:
    static constexpr QRgb UnvisitedColour = 0x0000FF;
    static constexpr QRgb VisitedColour = 0x800080;

    explicit CStaticLink(const QString& url = {}, QWidget* parent = nullptr);

    void setUrl(const QString& url);
    const Hyperlink& link() const { return m_link; }
    QColor currentColour() const { return m_colour; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setColour(const QColor& colour);

    Hyperlink m_link;
    QColor m_colour;
};

} // namespace vireloom
