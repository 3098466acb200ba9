#include "filedialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QThread>

namespace vireloom {

namespace {

struct TestAnswers {
    bool testMode = false;
    QList<QString> queued;
    QList<FileDialog::Asked> asked;
};

TestAnswers& testAnswers()
{
    static TestAnswers answers;
    return answers;
}

QString Run(QWidget* parent, const FileDialog::Asked& asked, QFileDialog::AcceptMode mode, const QString& suffix)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    QFileDialog dialog(parent, asked.caption, asked.folder, asked.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter)
{
    const Asked asked{caption, folder, filter};
    QString answer;
    if (answerWithoutShowing(asked, answer))
        return answer;
    return Run(parent, asked, QFileDialog::AcceptOpen, {});
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter, const QString& defaultSuffix)
{
    const Asked asked{caption, folder, filter};
    QString answer;
    if (answerWithoutShowing(asked, answer))
        return answer;
    return Run(parent, asked, QFileDialog::AcceptSave, defaultSuffix);
}

/// \brief Queues the answer of the next dialog, which is then not shown; an empty path cancels it.
void FileDialog::setNextFileName(const QString& path)
{
    testAnswers().queued.append(path);
}

/// \brief In test mode no dialog is shown; one without a queued answer is cancelled.
void FileDialog::setTestMode(bool on)
{
    testAnswers().testMode = on;
}

/// \brief The dialogs answered without being shown, oldest first.
const QList<FileDialog::Asked>& FileDialog::asked()
{
    return testAnswers().asked;
}

void FileDialog::clearAsked()
{
    testAnswers().asked.clear();
}

bool FileDialog::answerWithoutShowing(const Asked& asked, QString& answer)
{
    TestAnswers& answers = testAnswers();
    if (answers.queued.isEmpty() && !answers.testMode)
        return false;
    answers.asked.append(asked);
    answer = answers.queued.isEmpty() ? QString() : answers.queued.takeFirst();
    return true;
}

} // namespace vireloom
