#pragma once
// The program's answer to the access check: the password dialog, run modally over the active window.

#include "core/access/accessprompt.h"

class QWidget;

namespace vireloom {

class DlgPasswordPrompt : public AccessPrompt {
public:
    explicit DlgPasswordPrompt(QWidget* parent = nullptr) : m_parent(parent) {}

    bool AskPasswords(PasswordEntry& entry) override;

private:
    QWidget* m_parent;
};

} // namespace vireloom
