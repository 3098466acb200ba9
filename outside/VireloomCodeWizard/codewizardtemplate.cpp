/*
 * Loads a template library and binds its entry points by name. Load either returns an object with
 * all six pointers set or returns null, so the forwarding methods call them without a test. The
 * description is fetched once, during loading, and title() is derived from it.
 */
#include "codewizardtemplate.h"

#include <QDir>
#include <QFileInfo>

namespace vireloom {

namespace {

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& function)
{
    // The cast is unchecked: the exported function must really have the signature of Function.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace

CodeWizardTemplate::CodeWizardTemplate(const QString& path)
    : m_path(path)
    , m_library(path)
{
}

std::unique_ptr<CodeWizardTemplate> CodeWizardTemplate::Load(const QString& absolutePath)
{
    if (!QDir::isAbsolutePath(absolutePath))
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CodeWizardTemplate> loaded(new CodeWizardTemplate(absolutePath));
    if (!loaded->m_library.load() || !loaded->Resolve())
        return nullptr;
    // Valid only after Resolve has set m_infoFn.
    loaded->m_infoFn(&loaded->m_info);
    return loaded;
}

bool CodeWizardTemplate::Resolve()
{
    // Stops at the first missing name, leaving the later pointers null; Load then discards the
    // object.
    return resolve(m_library, "VireloomDLL_CodeWizard_Info", m_infoFn)
        && resolve(m_library, "VireloomDLL_CodeWizard_Start", m_start)
        && resolve(m_library, "VireloomDLL_CodeWizard_SetData", m_setData)
        && resolve(m_library, "VireloomDLL_CodeWizard_Run", m_run)
        && resolve(m_library, "VireloomDLL_CodeWizard_GetData", m_getData)
        && resolve(m_library, "VireloomDLL_CodeWizard_Stop", m_stop);
}

QString CodeWizardTemplate::title() const
{
    // Trimming also drops the carriage return of a CR LF line end.
    const QString first = m_info.section(QLatin1Char('\n'), 0, 0).trimmed();
    return first.isEmpty() ? QFileInfo(m_path).fileName() : first;
}

} // namespace vireloom
