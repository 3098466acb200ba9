#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace vireloom {

/// \brief The one road of every message box of the program, so that tests can answer them.
///
/// Texts are shown as plain text: controller names and file names must never be read as markup.
/// Tests queue answers with setNextAnswer() or switch on test mode, where no box is ever shown and
/// an unanswered box returns its default button.
class MessageBox {
public:
    enum class Icon { Critical, Warning, Question, Information, NoIcon };

    /// \brief One box as it was asked for; kept in test mode so tests can check what the user saw.
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
    };

    static QMessageBox::StandardButton show(QWidget* parent, Icon icon, const QString& caption,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static void critical(QWidget* parent, const QString& caption, const QString& text);
    static void warning(QWidget* parent, const QString& caption, const QString& text);
    static bool askYesNo(QWidget* parent, const QString& caption, const QString& text, Icon icon = Icon::Question,
                         QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
    static int timedConfirm(QWidget* parent, const QString& caption, const QString& text, int seconds);

    static void setNextAnswer(QMessageBox::StandardButton answer);
    static void setTestMode(bool on);
    static const QList<Shown>& shown();
    static void clearShown();

private:
    static bool answerWithoutShowing(Icon icon, const QString& caption, const QString& text,
                                     QMessageBox::StandardButton fallback, QMessageBox::StandardButton& answer);
};

} // namespace vireloom
