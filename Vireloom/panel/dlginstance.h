#pragma once

#include <QDialog>

namespace vireloom {

/// \brief The prompt shown when a copy of the program is already running: "Current" (result 1)
/// shows the running copy, "New" (result 6) starts this one as well, "Cancel" (result 2) ends it.
class DlgInstance : public QDialog {
    Q_OBJECT
public:
    enum Result { Current = 1, Cancel = 2, New = 6 };

    explicit DlgInstance(QWidget* parent = nullptr);

    /// \brief The user's answer: 1, 6, or 2 for "Cancel" and a closed window.
    static int ask(QWidget* parent = nullptr);

private:
    void OnNew();
};

} // namespace vireloom
