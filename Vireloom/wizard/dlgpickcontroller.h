#pragma once
// "Vireloom -- Pick a controller": the user picks one controller of the network manager; the
// opener reads the picked record's index after OK.
//
//     DlgPickController dialog(records);
//     if (dialog.exec() == QDialog::Accepted)
//         use(dialog.SelectedIndex()); // -1 when the list was empty

#include <QDialog>

namespace vireloom {

class ControllerListPanel;
class Moorwarden;

class DlgPickController : public QDialog {
    Q_OBJECT

public:
    explicit DlgPickController(Moorwarden& records, QWidget* parent = nullptr);

    /// The picked record's index; -1 when none.
    int SelectedIndex() const { return m_selectedIndex; }
    void accept() override;

private:
    ControllerListPanel* m_panel = nullptr;
    int m_selectedIndex = -1;
};

} // namespace vireloom
