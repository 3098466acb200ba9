#pragma once

#include <QDialog>

namespace vireloom {

/// Asks whether to show an existing report file or write a new report over it.
class DlgReadOverwrite : public QDialog {
    Q_OBJECT
public:
    DlgReadOverwrite(const QString& message, QWidget* parent = nullptr);
};

} // namespace vireloom
