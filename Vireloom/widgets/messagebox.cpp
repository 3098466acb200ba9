#include "messagebox.h"

#include <QCoreApplication>
#include <QThread>

#include "msgboxex.h"

namespace vireloom {

namespace {

struct TestAnswers {
    bool testMode = false;
    QList<QMessageBox::StandardButton> queued;
    QList<MessageBox::Shown> shown;
};

TestAnswers& testAnswers()
{
    static TestAnswers answers;
    return answers;
}

QMessageBox::Icon qtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::NoIcon:
        return QMessageBox::NoIcon;
    case MessageBox::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

/// \brief Asks with the given icon, caption, text and buttons; returns the button pressed.
QMessageBox::StandardButton MessageBox::show(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    // Without a default the first button in Qt's order answers, as Enter would.
    const int bits = buttons.toInt();
    const QMessageBox::StandardButton fallback =
        defaultButton != QMessageBox::NoButton ? defaultButton : QMessageBox::StandardButton(bits & -bits);
    QMessageBox::StandardButton answer = fallback;
    if (answerWithoutShowing(icon, caption, text, fallback, answer))
        return answer;

    QMessageBox box(qtIcon(icon), caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

/// \brief A failure of the PC's own resources (the stop icon).
void MessageBox::critical(QWidget* parent, const QString& caption, const QString& text)
{
    show(parent, Icon::Critical, caption, text);
}

/// \brief A failure the user can mend (the exclamation icon).
void MessageBox::warning(QWidget* parent, const QString& caption, const QString& text)
{
    show(parent, Icon::Warning, caption, text);
}

/// \brief A Yes/No question; true only for Yes.
bool MessageBox::askYesNo(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                          QMessageBox::StandardButton defaultButton)
{
    return show(parent, icon, caption, text, QMessageBox::Yes | QMessageBox::No, defaultButton) == QMessageBox::Yes;
}

/// \brief The timed confirmation: 1 when the user pressed OK, 2 when time ran out or Escape was pressed.
int MessageBox::timedConfirm(QWidget* parent, const QString& caption, const QString& text, int seconds)
{
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (answerWithoutShowing(Icon::Question, caption, text, QMessageBox::Cancel, answer))
        return answer == QMessageBox::Ok || answer == QMessageBox::Yes ? MsgBoxEx::ResultOk : MsgBoxEx::ResultCancel;
    MsgBoxEx box(parent);
    return box.Show(text, caption, seconds);
}

/// \brief Queues the answer of the next box; that box is then not shown.
void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    testAnswers().queued.append(answer);
}

/// \brief In test mode no box is shown; one without a queued answer returns its default button.
void MessageBox::setTestMode(bool on)
{
    testAnswers().testMode = on;
}

/// \brief The boxes answered without being shown, oldest first.
const QList<MessageBox::Shown>& MessageBox::shown()
{
    return testAnswers().shown;
}

/// \brief Forgets the boxes recorded so far.
void MessageBox::clearShown()
{
    testAnswers().shown.clear();
}

bool MessageBox::answerWithoutShowing(Icon icon, const QString& caption, const QString& text,
                                      QMessageBox::StandardButton fallback, QMessageBox::StandardButton& answer)
{
    TestAnswers& answers = testAnswers();
    if (answers.queued.isEmpty() && !answers.testMode)
        return false;
    answers.shown.append(Shown{icon, caption, text});
    answer = answers.queued.isEmpty() ? fallback : answers.queued.takeFirst();
    return true;
}

} // namespace vireloom
