#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <memory>

class QMenu;

namespace vireloom {

/// \brief The program's notification-area icon: idle, or busy while a poll runs or a log job is written.
///
/// SetIcon may be called from any thread. Where the desktop has no notification area the icon is
/// kept but never shown, and the owner minimises its windows normally.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum Image { Idle = 128, LogWriting = 170, Polling = 171 };
    static constexpr int MaxTipLength = 63;

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void Create(int id);
    void SetIconAndTip(Image image, const QString& tip);
    void SetIcon(Image image);
    void Remove();
    void setMenu(QMenu* menu);

    bool isAvailable() const { return m_available; }
    void setAvailable(bool available);
    Image image() const { return m_image; }
    QString tip() const { return m_tip; }
    int id() const { return m_id; }

    static QIcon iconFor(Image image);

signals:
    /// The user asked for the program's windows: a double click, or a click where no double click arrives.
    void restoreRequested();

public slots:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void applyImage(Image image);
    void updateVisibility();

    int m_id = 0;
    Image m_image = Idle;
    QString m_tip;
    bool m_available;
    bool m_doubleClickSeen = false;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace vireloom
