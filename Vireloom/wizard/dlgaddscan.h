#pragma once
// "Vireloom Add Controller": the user names one controller by its IP address or by a host name
// ("URL"), or scans the LAN and takes every controller that answers. The dialog only collects;
// its opener then has it resolve what it collected (each controller asked for its name) and adds
// the entries to the network manager.
//
//     DlgAddScan dialog(records);
//     if (dialog.exec() == QDialog::Accepted) {
//         const bool allAnswered = dialog.AddFoundControllers() == 1;
//         std::vector<std::string> entries;
//         dialog.GetFoundControllers(entries);
//     }

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wizard/foundcontrollers.h"
#include "core/wizard/scananswerlist.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vireloom {

class IpAddressEdit;
class LanScan;
class Moorwarden;

class DlgAddScan : public QDialog {
    Q_OBJECT

public:
    explicit DlgAddScan(Moorwarden& records, QWidget* parent = nullptr);
    ~DlgAddScan() override;

    /// \brief Appends every collected (or resolved) entry to \a entries; their number.
    int GetFoundControllers(std::vector<std::string>& entries) const;
    /// \brief Asks every collected controller for its name and rewrites its entry; 1 when every one
    /// answered (also when none was collected), else 0.
    int AddFoundControllers();
    bool ScanRunning() const;

    void accept() override;

signals:
    /// A scan has ended (its wait for answers over, or a request refused).
    void scanEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    void OpenScan();
    void OnAddressKind();
    void OnScan();
    void OnControllerFound(const QString& entry);
    void OnScanFinished();
    void OnScanFailed();
    void EndScanDisplay();

    Moorwarden& m_records;
    uint32_t m_pcAddress = 0;
    bool m_endAtOnce = false;
    std::unique_ptr<LanScan> m_scan;
    ScanAnswerList m_answers;
    FoundControllers m_found;

    QRadioButton* m_ipOption = nullptr;
    QRadioButton* m_urlOption = nullptr;
    QRadioButton* m_scanOption = nullptr;
    IpAddressEdit* m_ipField = nullptr;
    QLineEdit* m_urlField = nullptr;
    QPushButton* m_scanButton = nullptr;
    QListWidget* m_scanList = nullptr;
};

} // namespace vireloom
