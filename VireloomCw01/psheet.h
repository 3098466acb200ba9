#pragma once
// The temperature template's wizard, "Vireloom Code Wizard Temperature": four pages over the
// template's data (inputs, outputs, ranges, module name and notes), which it loads from and saves
// to the module's work file.

#include <QPointer>
#include <QWidget>

#include "temperaturetemplate.h"
#include "widgets/wizardsheet.h"

class QListWidget;

namespace vireloom {

class CodeWizardServices;
class PpCodeGeneration;
class PpInputs;
class PpOutputs;
class PpSettings;

class PSheet : public WizardSheet {
    Q_OBJECT

public:
    /// \a host answers the pages' name questions; \a parent is the window the wizard opens over.
    PSheet(CodeWizardServices* host, QWidget* parent);
    ~PSheet() override;

    TemperatureTemplate& Data() { return m_data; }
    const TemperatureTemplate& Data() const { return m_data; }
    CodeWizardServices* Host() const { return m_host; }

    /// \brief Loads the work file, then runs the wizard (\a flag 0: 1 on Finish, 0 otherwise) or
    /// only sets the code (otherwise: 1, nothing shown).
    int Run(int flag);
    /// \brief Reads the work file into the sheet; a file that cannot be read says so.
    void LoadWorkFile();
    /// \brief Writes the work file, the inputs, outputs and settings pages stored first when
    /// \a pullPages; a failed save says so and keeps the old file.
    bool SaveWorkFile(bool pullPages);
    void SetNewCode() { m_data.SetNewCode(); }
    void SyncRangeLists() { m_data.SyncRangeLists(); }

    /// \brief Copies the selected items of \a source to the end of \a target (sorted in), each
    /// text once, letter case ignored; returns how many were selected.
    static int CopySelected(QListWidget* source, QListWidget* target);
    /// \brief As CopySelected, and the selected items leave \a source.
    static int MoveSelected(QListWidget* source, QListWidget* target);

private:
    void AddPages();

    CodeWizardServices* m_host;
    QPointer<QWidget> m_parent;
    TemperatureTemplate m_data;
    PpInputs* m_inputs = nullptr;
    PpOutputs* m_outputs = nullptr;
    PpSettings* m_settings = nullptr;
    PpCodeGeneration* m_codeGeneration = nullptr;
};

} // namespace vireloom
