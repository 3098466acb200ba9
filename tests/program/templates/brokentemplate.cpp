// A library that looks like a template but lacks its Stop: the host must leave it out.
#include "vireloomcodewizardtemplate.h"

#include <QString>

int VireloomDLL_CodeWizard_Info(QString* text)
{
    if (text != nullptr)
        *text = QStringLiteral("Broken template.");
    return 256;
}

int VireloomDLL_CodeWizard_Start(vireloom::CodeWizardServices*, QWidget*) { return 1; }
int VireloomDLL_CodeWizard_SetData(const QStringList*) { return 1; }
int VireloomDLL_CodeWizard_Run(int*) { return 1; }
int VireloomDLL_CodeWizard_GetData(QStringList*, int*) { return 1; }
