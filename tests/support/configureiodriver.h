#pragma once
// Drives the I/O module dialog in tests: run as its openers run it, its list read back and chosen
// from, its picture taken.

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "modules/dlgconfigureio.h"
#include "screenshot.h"

namespace vireloom::test {

/// \brief Runs \a dialog modally; \a steps run once its first read is over and end with Close.
inline int RunAfterFirstRead(DlgConfigureIO& dialog, std::function<void(DlgConfigureIO&)> steps)
{
    QObject::connect(&dialog, &DlgConfigureIO::firstReadFinished, &dialog, [&dialog, steps] {
        QTimer::singleShot(0, &dialog, [&dialog, steps] { steps(dialog); });
    });
    return dialog.exec();
}

/// \brief The list's rows, each as its five cells joined by "|".
inline QStringList RowTexts(const DlgConfigureIO& dialog)
{
    QStringList rows;
    const auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("moduleList"));
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList cells;
        for (int cell = 0; cell < list->columnCount(); ++cell)
            cells << list->topLevelItem(row)->text(cell);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

inline void SelectRow(DlgConfigureIO& dialog, int row)
{
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("moduleList"));
    list->clearSelection();
    list->topLevelItem(row)->setSelected(true);
}

/// \brief The dialog's picture once the labels whose texts were just set have their new sizes.
inline bool SaveDialogScreenshot(QWidget& window, const QString& fileName)
{
    if (window.layout() != nullptr)
        window.layout()->activate();
    return saveScreenshot(window, fileName);
}

} // namespace vireloom::test
