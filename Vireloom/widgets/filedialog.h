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
    /// What the chosen file is for.
    enum class Mode {
        Open,      ///< an existing file to read
        OpenOrNew, ///< a file to read or to create: a name that does not exist yet may be typed
        Save,      ///< a file to write, its replacement confirmed by the user
    };

    /// \brief One chooser as it is asked for; kept in test mode so tests can check what the user saw.
    struct Asked {
        Mode mode = Mode::Open;
        QString title;
        QString filter; ///< Qt's form: "Vireloom backup files (*.qbf);;All files (*)"
        QString defaultSuffix;
        QString start;  ///< the folder or file it opens at; empty for the usual place
    };

    /// \brief The chosen path; empty when the user cancelled.
    static QString Choose(QWidget* parent, const Asked& asked);

    /// \brief An existing file to read; empty when the user cancelled.
    static QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& defaultSuffix);
    /// \brief A file to write; empty when the user cancelled.
    static QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                const QString& defaultSuffix);

    static void setNextAnswer(const QString& path);
    static void setTestMode(bool on);
    static const QList<Asked>& asked();
    static void clearAsked();
};

} // namespace vireloom
