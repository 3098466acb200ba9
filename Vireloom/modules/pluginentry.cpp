/*
 * Turns a module type number and an entry point name into a function pointer, and a failed lookup
 * into one message box and a null return. A caller therefore needs only a null test and no box of
 * its own; the typed overload in the header casts whatever comes back, null included.
 */
#include "pluginentry.h"

#include <QApplication>

#include "core/product/productinfo.h"
#include "core/records/pluginbinding.h"
#include "widgets/messagebox.h"

namespace vireloom {

QFunctionPointer PluginEntry::Find(QWidget* parent, int typeNumber, const char* entryPoint, const QString& invalidNote)
{
    const PluginBinding::Entry entry = PluginBinding::Resolve(typeNumber, entryPoint, true);
    if (entry.status == PluginBinding::Status::NoFile) {
        MessageBox::show(parent, MessageBox::Icon::Information, ProductInfo::application(),
                         QStringLiteral("Cannot find the DLL.... add browse..."));
        return nullptr;
    }
    if (entry.status == PluginBinding::Status::NoEntryPoint) {
        QApplication::beep();
        // QString::arg logs a warning when the text has no place marker, so the file name is put
        // in only where the note has "%1".
        const QString note = invalidNote.contains(QLatin1String("%1"))
                                 ? invalidNote.arg(QString::fromStdString(entry.fileName))
                                 : invalidNote;
        MessageBox::warning(parent, QStringLiteral("Vireloom : error"),
                            QStringLiteral("Invalid DLL.\r\n\r\nPlease refer to the help file subject \"Product Data "
                                           "Base DLLs\" for further information.")
                                + note);
        return nullptr;
    }
    return entry.function;
}

} // namespace vireloom
