#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QPushButton;

namespace vireloom {

/// \brief A message box that ends itself with Cancel after a number of seconds, counting down on OK.
class MsgBoxEx : public QDialog {
    Q_OBJECT
public:
    enum Result { ResultOk = 1, ResultCancel = 2 };

    explicit MsgBoxEx(QWidget* parent = nullptr);

    int Show(const QString& text, const QString& caption, int seconds);
    void setTickInterval(int milliseconds);
    int secondsLeft() const { return m_secondsLeft; }

public slots:
    void done(int result) override;
    void reject() override;

private:
    void OnInitDialog();
    void OnTimer();

    QPushButton* m_okButton;
    QString m_caption;
    QString m_text;
    int m_secondsLeft = 0;
    QLabel* m_message;
    QTimer m_countdown;
};

} // namespace vireloom
