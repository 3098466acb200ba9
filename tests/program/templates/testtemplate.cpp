// A template for the code-wizard host's tests: it asks the program for the first controller's
// inputs and outputs, notes each run in its work file, and hands back a one-line program.
#include "vireloomcodewizardtemplate.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace {

// What the template remembers between the host's calls, which come in the order Start, SetData,
// Run, GetData, Stop. The host pointer is borrowed, not owned.
struct Wizard {
    vireloom::CodeWizardServices* host = nullptr;
    QString workFile;
    QString moduleName;
    QString notes;
    QStringList inputs;
    QStringList outputs;
};

// Returns a reference, so that Start and Stop can replace or clear the pointer itself.
Wizard*& current()
{
    static Wizard* wizard = nullptr;
    return wizard;
}

} // namespace

int VireloomDLL_CodeWizard_Info(QString* text)
{
    if (text != nullptr)
        *text = QStringLiteral("Test greenhouse template (v0.1).\r\n\r\nDeclares the first controller's variables.");
    return 256;
}

int VireloomDLL_CodeWizard_Start(vireloom::CodeWizardServices* host, QWidget*)
{
    // A second Start without a Stop drops the earlier wizard.
    delete current();
    current() = new Wizard{host, {}, {}, {}, {}, {}};
    return 1;
}

int VireloomDLL_CodeWizard_SetData(const QStringList* data)
{
    // All three texts are needed, so a shorter list changes nothing.
    if (current() == nullptr || data == nullptr || data->size() < 3)
        return -1;
    current()->workFile = data->at(0);
    current()->moduleName = data->at(1);
    current()->notes = data->at(2);
    return 1;
}

int VireloomDLL_CodeWizard_Run(int* flag)
{
    Wizard* wizard = current();
    if (wizard == nullptr || wizard->host == nullptr || wizard->host->mainWindow() == nullptr)
        return 0;
    QStringList controllers;
    wizard->host->controllerNames(&controllers);
    // Without a controller the name lists are left as they were.
    if (!controllers.isEmpty()) {
        wizard->host->inputNames(&controllers.front(), &wizard->inputs);
        wizard->host->outputNames(&controllers.front(), &wizard->outputs);
    }
    QFile work(wizard->workFile);
    // Append mode keeps the lines of earlier runs.
    if (!work.open(QIODevice::Append))
        return 0;
    // A null flag is noted as -1.
    work.write(QStringLiteral("run %1 for %2\n").arg(flag ? *flag : -1).arg(controllers.value(0)).toLatin1());
    return 1;
}

int VireloomDLL_CodeWizard_GetData(QStringList* data, int* counts3)
{
    // Five fixed texts come first, then the inputs and outputs. The first two counts tell the host
    // where to split them.
    Wizard* wizard = current();
    if (wizard == nullptr || data == nullptr || counts3 == nullptr)
        return -1;
    *data = QStringList{wizard->moduleName, wizard->notes, QStringLiteral("Heater = AirTemp < 20;\r\n"),
                        QStringLiteral("reserved 0"), QStringLiteral("reserved 1")}
        + wizard->inputs + wizard->outputs;
    counts3[0] = static_cast<int>(wizard->inputs.size());
    counts3[1] = static_cast<int>(wizard->outputs.size());
    counts3[2] = 0;
    return 1;
}

int VireloomDLL_CodeWizard_Stop()
{
    delete current();
    // Later calls then find no wizard and fail instead of using freed memory.
    current() = nullptr;
    return 1;
}
