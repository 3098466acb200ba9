#include "messageboxprompts.h"

#include "core/protocol/latin1.h"
#include "widgets/messagebox.h"

namespace vireloom {
namespace {

QString displayed(std::string_view text)
{
    return latin1(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

/// \brief Shows the warning and waits for OK.
void MessageBoxPrompts::warn(std::string_view text, std::string_view caption)
{
    MessageBox::warning(m_owner, displayed(caption), displayed(text));
}

/// \brief Asks the question; true for Yes.
bool MessageBoxPrompts::askYesNo(std::string_view text, std::string_view caption)
{
    return MessageBox::askYesNo(m_owner, displayed(caption), displayed(text), MessageBox::Icon::Warning,
                                QMessageBox::NoButton);
}

}  // namespace vireloom
