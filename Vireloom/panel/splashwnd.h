#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

namespace vireloom {

/// \brief The start-up splash: the product picture and three lines of text, centred on the screen.
///
/// It has no behaviour of its own (a click does not close it); the Control Panel's start-up hides it.
class SplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 444;
    static constexpr int Height = 227;

    explicit SplashWnd(QWidget* parent = nullptr);

    void Show();
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bitmap;
    QFont m_font;
};

} // namespace vireloom
