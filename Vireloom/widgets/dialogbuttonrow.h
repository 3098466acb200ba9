#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace vireloom {

/// \brief The bottom row of a small dialog: a help button on the left, Cancel and OK (the
/// default) on the right, wired to the dialog's reject() and accept().
class DialogButtonRow {
public:
    struct Row {
        QHBoxLayout* layout;
        QPushButton* help;
        QPushButton* ok;
    };

    /// \brief The row, its buttons named "helpButton", "cancelButton" and "okButton".
    static Row helpCancelOk(QDialog& dialog, const QString& helpText);
};

} // namespace vireloom
