#pragma once
// One template library of the code-wizard folder with its six entry points resolved.

#include "vireloomcodewizardtemplate.h"

#include <QLibrary>
#include <QString>

#include <memory>

namespace vireloom {

class CodeWizardTemplate {
public:
    /// \brief The library at \a absolutePath when it loads and exports all six entry points;
    /// none otherwise (a relative path is refused, so no search path is ever consulted).
    static std::unique_ptr<CodeWizardTemplate> Load(const QString& absolutePath);

    const QString& path() const { return m_path; }
    /// The template's description, as its Info gave it.
    const QString& info() const { return m_info; }
    /// \brief The first line of the description, or the file name when it is empty.
    QString title() const;

    int Start(CodeWizardServices* host, QWidget* parent) const { return m_start(host, parent); }
    int SetData(const QStringList& data) const { return m_setData(&data); }
    int Run(int flag) const { return m_run(&flag); }
    int GetData(QStringList& data, int* counts3) const { return m_getData(&data, counts3); }
    int Stop() const { return m_stop(); }

private:
    explicit CodeWizardTemplate(const QString& path);
    bool Resolve();

    QString m_path;
    QString m_info;
    // Kept loaded for the life of the program: a template's windows may outlive its last call.
    QLibrary m_library;
    VireloomCodeWizardInfoFn m_infoFn = nullptr;
    VireloomCodeWizardStartFn m_start = nullptr;
    VireloomCodeWizardSetDataFn m_setData = nullptr;
    VireloomCodeWizardRunFn m_run = nullptr;
    VireloomCodeWizardGetDataFn m_getData = nullptr;
    VireloomCodeWizardStopFn m_stop = nullptr;
};

} // namespace vireloom
