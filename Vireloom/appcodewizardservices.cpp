/*
 * Passes the code wizard's name queries on to the name service and hands out the main window. The
 * service is held by reference, so it must outlive this object.
 */
#include "appcodewizardservices.h"

#include <QString>
#include <QStringList>

#include "core/panel/nameservice.h"

namespace vireloom {

AppCodeWizardServices::AppCodeWizardServices(NameService& names, QWidget* mainWindow)
    : m_names(names)
    , m_mainWindow(mainWindow)
{
}

QWidget* AppCodeWizardServices::mainWindow()
{
    return m_mainWindow;
}

void AppCodeWizardServices::controllerNames(QStringList* names)
{
    // Without a list there is nowhere to put the names, so the query is skipped.
    if (names != nullptr)
        m_names.OnGetControllerNames(*names);
}

void AppCodeWizardServices::inputNames(const QString* controllerEntry, QStringList* names)
{
    // Both pointers are dereferenced for the call; if either is null, the list stays as it was.
    if (controllerEntry != nullptr && names != nullptr)
        m_names.OnGetInputNames(*controllerEntry, *names);
}

void AppCodeWizardServices::outputNames(const QString* controllerEntry, QStringList* names)
{
    if (controllerEntry != nullptr && names != nullptr)
        m_names.OnGetOutputNames(*controllerEntry, *names);
}

} // namespace vireloom
