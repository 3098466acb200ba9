#pragma once

#include "vireloomcodewizardtemplate.h"

namespace vireloom {

class NameService;

/// \brief What the code wizard's templates ask of the program, answered by the main window's name
/// service from the records: controller entries and a controller's input and output names.
class AppCodeWizardServices : public CodeWizardServices {
public:
    AppCodeWizardServices(NameService& names, QWidget* mainWindow);

    QWidget* mainWindow() override;
    void controllerNames(QStringList* names) override;
    void inputNames(const QString* controllerEntry, QStringList* names) override;
    void outputNames(const QString* controllerEntry, QStringList* names) override;

private:
    NameService& m_names;
    QWidget* m_mainWindow;
};

} // namespace vireloom
