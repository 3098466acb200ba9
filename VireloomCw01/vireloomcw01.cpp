// The six entry points of the temperature template, as the code-wizard host calls them. The
// library keeps one wizard, the current sheet, from Start to Stop.

#include "vireloomcodewizardtemplate.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "psheet.h"

using vireloom::PSheet;

namespace {

// Guarded: the sheet is a child of the host's window, which may go before Stop.
QPointer<PSheet>& current()
{
    static QPointer<PSheet> sheet;
    return sheet;
}

void deleteCurrent()
{
    delete current().data();
    current() = nullptr;
}

} // namespace

int VireloomDLL_CodeWizard_Info(QString* text)
{
    if (text != nullptr)
        *text = QStringLiteral("Temperature control (v1.0).\r\n\r\nImplements a thermostat-like control with set "
                               "points and user-defined actions.");
    return 256;
}

int VireloomDLL_CodeWizard_Start(vireloom::CodeWizardServices* host, QWidget* parent)
{
    deleteCurrent();
    // Windows need the host's application object; a template never makes one of its own.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    current() = new PSheet(host, parent);
    return 1;
}

int VireloomDLL_CodeWizard_SetData(const QStringList* data)
{
    if (current() == nullptr || data == nullptr)
        return -1;
    return current()->Data().TakeHostData(*data) ? 1 : -1;
}

int VireloomDLL_CodeWizard_Run(int* flag)
{
    if (current() == nullptr || flag == nullptr)
        return 0;
    return current()->Run(*flag);
}

int VireloomDLL_CodeWizard_GetData(QStringList* data, int* counts3)
{
    if (current() == nullptr || data == nullptr || counts3 == nullptr)
        return -1;
    current()->Data().HandBack(*data, counts3);
    return 1;
}

int VireloomDLL_CodeWizard_Stop()
{
    deleteCurrent();
    return 1;
}
