#pragma once

#include "userprompts.h"

#include <QPointer>
#include <QWidget>

namespace vireloom {

/// The prompts as message boxes with the exclamation icon, owned by a window of the plug-in.
class MessageBoxPrompts final : public UserPrompts {
public:
    explicit MessageBoxPrompts(QWidget* owner) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }
    void warn(std::string_view text, std::string_view caption) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;

private:
    QPointer<QWidget> m_owner;
};

}  // namespace vireloom
