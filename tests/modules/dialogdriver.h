#pragma once
// Drives the modal windows of the I/O module dialog's tests: the dialog itself, run as its
// openers run it, and the windows it opens over itself (the plug-in's sheet, the reset options,
// the transport's progress window).

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "dlgconfigureio.h"

namespace vireloom::test {

/// Runs \a dialog modally; \a steps run once its first read is over and end with Close.
inline int RunAfterFirstRead(DlgConfigureIO& dialog, std::function<void(DlgConfigureIO&)> steps)
{
    QObject::connect(&dialog, &DlgConfigureIO::firstReadFinished, &dialog, [&dialog, steps] {
        QTimer::singleShot(0, &dialog, [&dialog, steps] { steps(dialog); });
    });
    return dialog.exec();
}

/// Hands the window that \a find returns, once it is visible, to \a answer.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> answer)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, find, answer] {
        QWidget* window = find();
        if (window == nullptr || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*window);
    });
    poll->start();
}

/// Hands every modal window to \a answer until it returns true for one.
inline void AnswerModals(std::function<bool(QWidget&)> answer)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        if (answer(*modal)) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

/// The active modal window whose object name is \a name.
inline QWidget* ModalNamed(const QString& name)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName() == name ? modal : nullptr;
}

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

inline void SaveScreenshot(QWidget& window, const QString& fileName)
{
    const QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // Texts set a moment ago: their labels take their new sizes first.
    if (window.layout() != nullptr)
        window.layout()->activate();
    window.grab().save(QDir(folder).filePath(fileName));
}

} // namespace vireloom::test
