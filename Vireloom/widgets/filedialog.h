#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace vireloom {

/// \brief The one road of the program's file choosers, so that tests can answer them.
///
/// Tests queue answers with setNextAnswer() (an empty path answers Cancel) or switch on test mode,
/// where no chooser is ever shown and an unanswered one is cancelled.
class FileDialog {
public:
    /// \brief One chooser as it was asked for; kept in test mode so tests can check what the user saw.
    struct Asked {
        bool save = false;
        QString title;
        QString filter;
        QString defaultSuffix;
    };

    /// \brief An existing file to read; empty when the user cancelled.
    /// \a filter is in Qt's form: "Vireloom backup files (*.qbf);;All files (*)".
    static QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& defaultSuffix);
    /// \brief A file to write, the user having confirmed the replacement of an existing one;
    /// empty when the user cancelled.
    static QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& defaultSuffix);

    static void setNextAnswer(const QString& path);
    static void setTestMode(bool on);
    static const QList<Asked>& asked();
    static void clearAsked();

private:
    static QString choose(QWidget* parent, const Asked& asked);
};

} // namespace vireloom
