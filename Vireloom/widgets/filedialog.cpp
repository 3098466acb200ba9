/*
 * Sends every file chooser through Choose(), which either shows a QFileDialog or answers from a
 * queue. The queue, the test mode flag and the record of requests live in one static object shared
 * by the whole process. OpenFileName() and SaveFileName() only fill in an Asked with no start
 * place.
 */
#include "filedialog.h"

#include <QFileDialog>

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

} // namespace

QString FileDialog::OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& defaultSuffix)
{
    return Choose(parent, Asked{Mode::Open, title, filter, defaultSuffix, QString()});
}

QString FileDialog::SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& defaultSuffix)
{
    return Choose(parent, Asked{Mode::Save, title, filter, defaultSuffix, QString()});
}

void FileDialog::setNextAnswer(const QString& path)
{
    testAnswers().queued.append(path);
}

void FileDialog::setTestMode(bool on)
{
    TestAnswers& answers = testAnswers();
    answers.testMode = on;
    // Leftover answers would still divert later choosers, so they are dropped; the recorded
    // requests stay until clearAsked().
    if (!on)
        answers.queued.clear();
}

const QList<FileDialog::Asked>& FileDialog::asked()
{
    return testAnswers().asked;
}

void FileDialog::clearAsked()
{
    testAnswers().asked.clear();
}

QString FileDialog::Choose(QWidget* parent, const Asked& asked)
{
    TestAnswers& answers = testAnswers();
    // A queued answer is used even with test mode off. With one queued, the first call takes it
    // and the second shows the real dialog.
    if (answers.testMode || !answers.queued.isEmpty()) {
        answers.asked.append(asked);
        return answers.queued.isEmpty() ? QString() : answers.queued.takeFirst();
    }
    QFileDialog dialog(parent, asked.title, asked.start, asked.filter);
    dialog.setAcceptMode(asked.mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // OpenOrNew gets AcceptOpen above but AnyFile here, so a name that does not exist yet is
    // accepted.
    dialog.setFileMode(asked.mode == Mode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(asked.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace vireloom
