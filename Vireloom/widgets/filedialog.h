#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace vireloom {

/// \brief The one road of every file dialog of the program, so that tests can answer them.
///
/// Filters are Qt's ("Text files (*.txt);;All files (*)"). Tests queue answers with
/// setNextFileName() (an empty name answers Cancel) or switch on test mode, where no dialog is
/// ever shown and an unanswered one is cancelled. Every dialog asked is recorded in either case.
class FileDialog {
public:
    /// \brief One dialog as it was asked for.
    struct Asked {
        QString caption;
        QString folder;
        QString filter;
    };

    /// \brief The existing file the user picked, or empty when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter);
    /// \brief The file the user named (the suffix added when typed without one, an existing file's
    /// overwrite confirmed), or empty when cancelled.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, const QString& defaultSuffix = {});

    static void setNextFileName(const QString& path);
    static void setTestMode(bool on);
    static const QList<Asked>& asked();
    static void clearAsked();

private:
    static bool answerWithoutShowing(const Asked& asked, QString& answer);
};

} // namespace vireloom
