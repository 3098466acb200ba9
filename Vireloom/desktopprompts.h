#pragma once

#include "widgets/taskprompts.h"

namespace vireloom {

/// The prompts as the desktop shows them: message boxes and file dialogs.
class DesktopPrompts : public TaskPrompts {
public:
    void message(QWidget* parent, Icon icon, const QString& caption, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    bool chooseFolder(QWidget* parent, const QString& title, QString& folder) override;
    bool chooseFile(QWidget* parent, const FileChoice& choice, QString& path) override;
    int readOverwrite(QWidget* parent, const QString& text) override;
};

} // namespace vireloom
