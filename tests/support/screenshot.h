#pragma once
// Saves a picture of a window where a person should look at it: the folder VIRELOOM_SCREENSHOT_DIR
// names (the test environment sets it); nothing without it.

#include <QDir>
#include <QString>
#include <QWidget>

namespace vireloom::test {

/// \brief Saves \a widget as the PNG file \a name; false only when a picture was due and not saved.
inline bool saveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return widget.grab().save(QDir(folder).filePath(name));
}

} // namespace vireloom::test
