#include "trayicon.h"

#include <QIcon>

namespace vireloom {

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent)
    , m_available(QSystemTrayIcon::isSystemTrayAvailable())
{
}

TrayIcon::~TrayIcon()
{
    Remove();
}

/// \brief Adds the icon with its id; it shows once it has an image.
void TrayIcon::Create(int id)
{
    m_id = id;
    m_icon = std::make_unique<QSystemTrayIcon>();
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
}

/// \brief Sets the image and the tip (at most 63 characters).
void TrayIcon::SetIconAndTip(Image image, const QString& tip)
{
    m_tip = tip.left(MaxTipLength);
    if (m_icon)
        m_icon->setToolTip(m_tip);
    applyImage(image);
}

/// \brief Sets the image; callable from any thread, applied on the user-interface thread.
void TrayIcon::SetIcon(Image image)
{
    QMetaObject::invokeMethod(this, [this, image] { applyImage(image); }, Qt::QueuedConnection);
}

/// \brief Takes the icon out of the notification area.
void TrayIcon::Remove()
{
    if (m_icon)
        m_icon->hide();
    m_icon.reset();
}

/// \brief The menu of a right click on the icon (not owned).
void TrayIcon::setMenu(QMenu* menu)
{
    if (m_icon)
        m_icon->setContextMenu(menu);
}

/// \brief Whether the desktop shows notification-area icons; tests choose.
void TrayIcon::setAvailable(bool available)
{
    m_available = available;
    updateVisibility();
}

/// \brief The picture of an image number.
QIcon TrayIcon::iconFor(Image image)
{
    switch (image) {
    case LogWriting:
        return QIcon(QStringLiteral(":/vireloom/images/logwriting.svg"));
    case Polling:
        return QIcon(QStringLiteral(":/vireloom/images/polling.svg"));
    case Idle:
        break;
    }
    return QIcon(QStringLiteral(":/vireloom/images/vireloom.svg"));
}

/// \brief Restores on a double click. Some notification areas report single clicks only; until a
/// double click has been seen, a single click counts as one.
void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        m_doubleClickSeen = true;
        emit restoreRequested();
    } else if (reason == QSystemTrayIcon::Trigger && !m_doubleClickSeen) {
        emit restoreRequested();
    }
}

void TrayIcon::applyImage(Image image)
{
    m_image = image;
    if (m_icon)
        m_icon->setIcon(iconFor(image));
    updateVisibility();
}

void TrayIcon::updateVisibility()
{
    if (m_icon && m_available && !m_icon->icon().isNull())
        m_icon->show();
}

} // namespace vireloom
