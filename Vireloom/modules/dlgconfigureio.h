#pragma once
// The I/O modules of one controller: the modules it detects on its bus against the modules
// registered in it, with Synchronize to register what is plugged in, Configure and Reset Module
// through each module type's plug-in, and Rescan. The opener sets the controller and runs it
// modally; it ends with 1 (Close), 2 (Esc) or -1 when its first read fails.

#include <QDialog>

#include <string>

#include "core/modules/modulesynchronisation.h"
#include "core/modules/synchronisationview.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vireloom {

class Controller;
class Moorwarden;
struct ModuleRow;

class DlgConfigureIO : public QDialog, private SynchronisationView {
    Q_OBJECT
public:
    /// Esc's result; Close ends with 1 (accepted), a failed first read with -1.
    static constexpr int EscapeResult = 2;
    static constexpr int FirstReadFailed = -1;

    explicit DlgConfigureIO(Moorwarden& network, QWidget* parent = nullptr);

    /// \brief The controller to work on: its name, address text as entered and record index.
    void SetController(const std::string& name, const std::string& address, int index);

    int Synchronize(int flag, std::string& message);
    void FillModuleList() override;

signals:
    /// The first read is over and the list is filled.
    void firstReadFinished();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddButton(const QString& text, const QString& name, void (DlgConfigureIO::*handler)());
    void BuildControls();
    void Open();
    void FirstRead();
    void OnRescan();
    void OnSynchronize();
    void OnConfigure();
    void OnResetModule();
    void OnHelp();
    void UpdateSelectionButtons();
    void ResetSelectedModule(int option);
    void ShowFailure(const std::string& message);
    int SelectedRow() const;
    ModuleRow RowAt(int row) const;
    Controller* Record() const;
    bool MayWrite();

    // SynchronisationView
    void SetHeading(const std::string& text) override;
    void SetResultText(const std::string& text) override;
    void EnableModuleList(bool enabled) override;
    void EnableSynchronize(bool enabled) override;
    void AdoptModuleInformation(const std::string& informationReply) override;

    Moorwarden& m_network;
    std::string m_name;
    std::string m_address;
    int m_index = -1;
    ModuleSynchronisation m_synchronisation{*this};
    bool m_opened = false;
    bool m_running = false;

    QLabel* m_title = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_result = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_rescan = nullptr;
    QPushButton* m_resetModule = nullptr;
    QPushButton* m_synchronize = nullptr;
    QPushButton* m_configure = nullptr;
};

} // namespace vireloom
