#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace vireloom {

/// \brief For the demo without a display, where nobody is at the keyboard: every password dialog
/// that appears is answered at once, its enabled fields filled from VIRELOOM_DEMO_PASSWORDS
/// ("read,write,log/program": the simulator's passwords) and OK pressed, or cancelled when the
/// knob gives none. A picture of the first dialog is saved beside the screenshot.
///
/// Armed only together with VIRELOOM_SCREENSHOT_AFTER_POLL; the program itself knows no password.
class DemoPasswordAnswer : public QObject {
    Q_OBJECT
public:
    /// \brief The answer the environment asks for, or none outside the unattended demo.
    static std::unique_ptr<DemoPasswordAnswer> FromEnvironment();

    DemoPasswordAnswer(QStringList passwords, QString picturePath);
    ~DemoPasswordAnswer() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QWidget* dialog);

    QStringList m_passwords;
    QString m_picturePath;
    bool m_pictureTaken = false;
};

} // namespace vireloom
