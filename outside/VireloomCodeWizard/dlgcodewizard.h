#pragma once
// "Vireloom Code Wizard", the host's window: the templates of the code-wizard folder, the module
// a template is run for (its name and notes), and the program the template generated, which the
// user copies or saves as a program file. The window that opened it is never changed.

#include <QDialog>

#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vireloom {

class CodeWizardServices;
class CodeWizardTemplate;

class DlgCodeWizard : public QDialog {
    Q_OBJECT

public:
    /// \a workFolder holds the templates' work files; \a services go to each template's Start.
    DlgCodeWizard(std::vector<std::unique_ptr<CodeWizardTemplate>> templates, CodeWizardServices* services,
                  QString workFolder, QWidget* parent);
    ~DlgCodeWizard() override;

    /// \brief Runs the chosen template for the module: its wizard (\a flag 0) or only its code
    /// from the work file (otherwise); true when it handed back a program.
    bool RunTemplate(int flag);
    /// \brief The program generated last, lines ended by LF; empty before one.
    QString Program() const;

private:
    void BuildControls();
    QPushButton* AddButton(const QString& text, const QString& name);
    void ShowInfo();
    const CodeWizardTemplate* Chosen() const;
    QString PrepareWorkFile(const CodeWizardTemplate& chosen);
    void OnSave();
    void OnCopy();

    std::vector<std::unique_ptr<CodeWizardTemplate>> m_templates;
    CodeWizardServices* m_services;
    QString m_workFolder;
    QListWidget* m_list = nullptr;
    QLabel* m_info = nullptr;
    QLineEdit* m_moduleName = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPlainTextEdit* m_program = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_copy = nullptr;
};

} // namespace vireloom
