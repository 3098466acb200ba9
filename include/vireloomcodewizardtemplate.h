#pragma once
// The six entry points every code-wizard template library "libVireloomCw<NAME>.so" exports, as the
// code-wizard host drives them, and the services the host hands a template for its pages: the
// names of the controllers and of a controller's input and output variables, answered
// synchronously by the program from its records.
//
// A host calls, for one module: Start, SetData, Run, and after a Run that returned 1 GetData, then
// Stop. Info may come at any time. Every call is made on the user-interface thread.

#include <QtContainerFwd> // QStringList is an alias in Qt 6: it cannot be declared as a class

class QString;
class QWidget;

namespace vireloom {

/// \brief What a template's pages ask of the program; the host passes it to Start.
class CodeWizardServices {
public:
    virtual ~CodeWizardServices() = default;
    /// \brief The program's main window, which answers the name questions; none means the pages
    /// ask nothing and end as cancelled.
    virtual QWidget* mainWindow() = 0;
    /// \brief Empties \a names and appends the entry "name (address)" of every controller, in the
    /// network's order.
    virtual void controllerNames(QStringList* names) = 0;
    /// \brief Empties \a names and appends the named inputs of every module of the controller with
    /// that entry, module by module; nothing for an entry that names no controller.
    virtual void inputNames(const QString* controllerEntry, QStringList* names) = 0;
    /// \brief As inputNames, for the outputs.
    virtual void outputNames(const QString* controllerEntry, QStringList* names) = 0;
};

} // namespace vireloom

#if defined(VIRELOOM_CODEWIZARD_TEMPLATE)
#define VIRELOOM_CW_TEMPLATE_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define VIRELOOM_CW_TEMPLATE_EXPORT extern "C"
#endif

/// The template's description: its first line names it; 256 always.
VIRELOOM_CW_TEMPLATE_EXPORT int VireloomDLL_CodeWizard_Info(QString* text);
/// Creates the template's wizard (replacing one that exists) over \a parent; 1, or 0 when it cannot.
VIRELOOM_CW_TEMPLATE_EXPORT int VireloomDLL_CodeWizard_Start(vireloom::CodeWizardServices* host, QWidget* parent);
/// At least three texts: the work-file path, the module name, the module notes; 1, or -1 without a wizard.
VIRELOOM_CW_TEMPLATE_EXPORT int VireloomDLL_CodeWizard_SetData(const QStringList* data);
/// *flag 0 runs the wizard (1 on Finish, 0 on Cancel); otherwise only the code is made from the
/// work file, silently, and 1 returned. 0 without a wizard.
VIRELOOM_CW_TEMPLATE_EXPORT int VireloomDLL_CodeWizard_Run(int* flag);
/// Module name, notes, code, "reserved 0", "reserved 1", then the inputs, the outputs and a third
/// list; counts3 gets the sizes of those three lists. 1, or -1 without a wizard.
VIRELOOM_CW_TEMPLATE_EXPORT int VireloomDLL_CodeWizard_GetData(QStringList* data, int* counts3);
/// Ends the wizard; 1.
VIRELOOM_CW_TEMPLATE_EXPORT int VireloomDLL_CodeWizard_Stop();

using VireloomCodeWizardInfoFn = int (*)(QString*);
using VireloomCodeWizardStartFn = int (*)(vireloom::CodeWizardServices*, QWidget*);
using VireloomCodeWizardSetDataFn = int (*)(const QStringList*);
using VireloomCodeWizardRunFn = int (*)(int*);
using VireloomCodeWizardGetDataFn = int (*)(QStringList*, int*);
using VireloomCodeWizardStopFn = int (*)();
