#pragma once

class QString;
class QWidget;

namespace vireloom {

/// \brief The Help buttons' one road: the program's help page of a topic (see HelpTopics), or a
/// page file of a plug-in, opened in the desktop's browser (UrlOpener, with its test mode).
/// A missing page says "Cannot find the help file!"; a browser that cannot be started says so.
class HelpPages {
public:
    /// \brief Opens the page of a topic of the help folder beside the program; false when not.
    static bool Open(QWidget* parent, const char* topic);
    /// \brief Opens a page file; false when it is missing or no browser opened it.
    static bool OpenFile(QWidget* parent, const QString& path);
    /// \brief The help folder beside the running program.
    static QString Folder();
};

} // namespace vireloom
