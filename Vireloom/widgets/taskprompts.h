#pragma once

#include <QString>

class QWidget;

namespace vireloom {

/// The questions and file choices of the PC-task windows, behind one interface so tests answer them.
class TaskPrompts {
public:
    enum class Icon { Stop, Exclamation };
    enum class FileMode { Open, OpenOrNew, Save };
    struct FileChoice {
        QString title;
        QString filter; ///< Qt form: "Vireloom report files (*.txt);;All files (*)"
        QString defaultSuffix;
        QString start;
        FileMode mode = FileMode::Open;
    };
    /// Results of the read-or-overwrite prompt.
    static constexpr int Open = 1;
    static constexpr int Cancel = 2;
    static constexpr int Overwrite = 7;

    virtual ~TaskPrompts() = default;
    virtual void message(QWidget* parent, Icon icon, const QString& caption, const QString& text) = 0;
    /// A Yes/No question with the exclamation icon; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual bool chooseFolder(QWidget* parent, const QString& title, QString& folder) = 0;
    virtual bool chooseFile(QWidget* parent, const FileChoice& choice, QString& path) = 0;
    /// Open, Cancel or Overwrite for an existing report file.
    virtual int readOverwrite(QWidget* parent, const QString& text) = 0;
};

} // namespace vireloom
