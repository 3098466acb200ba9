#pragma once
// "Vireloom Setup Network": the list of controllers the whole program works on, edited by hand
// (Add, Remove), from a controller list file (.qcf) and by a LAN scan, with the identity of the
// selected controller beside it. Nothing reaches the program before Close, which hands the list
// to the application and has the network manager rebuild its records; Esc and the close box drop
// every change.
//
//     DlgSetupNetwork window(services);
//     window.exec();

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "core/network/controllerentrylist.h"
#include "core/network/inforefreshstate.h"
#include "setupnetworkservices.h"

class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vireloom {

class LanScan;

class DlgSetupNetwork : public QDialog {
    Q_OBJECT

public:
    explicit DlgSetupNetwork(SetupNetworkServices services, QWidget* parent = nullptr);
    ~DlgSetupNetwork() override;

    /// \brief Adds a text by the list's rule (ControllerEntryList); with \a refresh the information
    /// refresh follows. The number of entries.
    int AddEntry(const QString& text, bool refresh);
    /// \brief The entries in the list's order.
    QStringList Entries() const { return m_entries.entries(); }

    /// \brief Leaving the window, whatever ends it: a running scan stops, the request socket closes.
    void done(int result) override;

signals:
    /// An information refresh, Add or Retry has finished its request.
    void informationUpdated();
    /// A scan has ended (answers waited for, or stopped at a refused send).
    void scanEnded();

private:
    using Action = InfoRefreshState::Action;

    void BuildControls();
    QPushButton* AddButton(const QString& text, const QString& name, void (DlgSetupNetwork::*handler)());
    void OpenRequestSocket();

    void PostRefreshControllerInfo();
    void OnRefreshControllerInfo();
    void FinishAction();
    void RunLater(Action action);
    void ShowInformationOf(const QString& entry);
    QStringList SelectedEntries() const;
    void SelectFirst();
    void UpdateButtons(int selectedCount);

    void OnAdd();
    void OnRemove();
    void OnRetry();
    void OnScan();
    void OnReadFile();
    void OnSaveFile();
    void OnClose();
    void OnController();
    void OnModules();
    void OnHelp();
    void OpenConfiguration(bool modules);

    bool ConfirmWideRange(uint64_t addresses);
    void OnControllerFound(const QString& entry);
    void OnScanProgress(quint64 walked, quint64 total);
    void OnScanFinished();
    void OnScanFailed();
    void EndScanDisplay();

    SetupNetworkServices m_services;
    ControllerEntryList m_entries;
    InfoRefreshState m_state;
    std::unique_ptr<LanScan> m_scan;
    uint32_t m_pcAddress = 0;
    bool m_leaving = false;

    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_information = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_scanButton = nullptr;
    QPushButton* m_controller = nullptr;
    QPushButton* m_modules = nullptr;
};

} // namespace vireloom
