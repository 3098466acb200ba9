#pragma once
// The code-wizard host: lists the template libraries of the code-wizard folder, runs the one the
// user picks for a module, and shows the program it generates (to copy or save as a program
// file). It never changes the window that started it.

#include <QString>

#if defined(VIRELOOMCODEWIZARD_LIBRARY)
#define VIRELOOMCODEWIZARD_API __attribute__((visibility("default")))
#else
#define VIRELOOMCODEWIZARD_API
#endif

class QWidget;

namespace vireloom {
class CodeWizardServices;
}

// Keeps the caller's window (the host's windows open over it), the program's services for the
// templates' pages and the two folders until the next Run; templates are loaded from the
// code-wizard folder only, by absolute path. Returns 1.
VIRELOOMCODEWIZARD_API int VireloomDLL_CW_Initialize(QWidget* window, vireloom::CodeWizardServices* application,
                                                    QString codeWizardFolder, QString logFolder);

// Runs the host's window modally; 1 when a template generated a program, 0 otherwise. Without a call to
// Initialize before it, it does nothing and returns 0.
VIRELOOMCODEWIZARD_API int VireloomDLL_CW_Run();
