#pragma once
// The wizard's controller list panel, shared by the pick dialog, the controller list page and the
// expert panel: the network manager's controllers in record order (a line's index is its record's),
// help lines in a disabled list when there is none, a Test that asks the selected controller for
// its identity, and a read-only box for what the Test found.

#include <QGroupBox>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vireloom {

class Moorwarden;

class ControllerListPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit ControllerListPanel(Moorwarden& records, QWidget* parent = nullptr);

    /// \brief Lists the records anew and selects the first line; the number of controllers.
    int Fill();
    /// \brief The selected line's index (its record's), or -1.
    int SelectedIndex() const;
    /// \brief Selects the first line when there is a controller.
    void SelectFirst();
    /// \brief Asks the selected controller for its identity and reports it in the box; the record
    /// takes the name it reports (the line keeps the old one until the next fill).
    void OnTest();

signals:
    /// The Test was pressed on this line (-1: none selected).
    void testPressed(int index);

private:
    void Report(const QString& text);

    Moorwarden& m_records;
    QListWidget* m_list = nullptr;
    QPushButton* m_test = nullptr;
    QPlainTextEdit* m_information = nullptr;
};

} // namespace vireloom
