#include "messageboxprompts.h"

#include "core/protocol/latin1.h"

#include <QMessageBox>

namespace vireloom {
namespace {

QString displayed(std::string_view text)
{
    QString shown = latin1(text);
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

int runBox(QWidget* owner, std::string_view text, std::string_view caption, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Warning, displayed(caption), displayed(text), buttons, owner);
    box.setTextFormat(Qt::PlainText);  // the texts may carry names that came from a controller
    return box.exec();
}

}  // namespace

/// \brief Shows the warning and waits for OK.
void MessageBoxPrompts::warn(std::string_view text, std::string_view caption)
{
    runBox(m_owner, text, caption, QMessageBox::Ok);
}

/// \brief Asks the question; true for Yes.
bool MessageBoxPrompts::askYesNo(std::string_view text, std::string_view caption)
{
    return runBox(m_owner, text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace vireloom
