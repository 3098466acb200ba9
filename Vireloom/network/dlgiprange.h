#pragma once
// "Vireloom Scan IP Range": the range of a LAN scan, or the broadcast to the PC's subnet (the
// proposal). After OK, Range() holds what the scan walks (see ScanRange).
//
//     DlgIpRange dialog;
//     if (dialog.exec() == QDialog::Accepted)
//         scan(dialog.Range());

#include <QDialog>

#include "core/network/scanrange.h"

class QRadioButton;

namespace vireloom {

class IpAddressEdit;

class DlgIpRange : public QDialog {
    Q_OBJECT

public:
    explicit DlgIpRange(QWidget* parent = nullptr);

    /// \brief The start and end of the scan; valid after OK.
    ScanRange Range() const { return m_range; }
    void accept() override;

private:
    void BuildControls();
    void OnMode();
    void OnHelp();

    QRadioButton* m_scanRange = nullptr;
    QRadioButton* m_broadcast = nullptr;
    IpAddressEdit* m_start = nullptr;
    IpAddressEdit* m_end = nullptr;
    ScanRange m_range;
};

} // namespace vireloom
