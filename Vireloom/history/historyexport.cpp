/*
 * Saves one controller's whole log to a text file and reports the outcome as one of three codes.
 * Run first settles everything that can stop the export without touching a file: the index, the
 * access level, a new record count and the path. It then writes the heading and lets the caller's
 * collect function run the record loop. The manager's read lock is held for short reads of name,
 * address and count, never while a dialog is open or the file is written.
 */
#include "historyexport.h"

#include "core/access/accesslevel.h"
#include "core/history/logexportwriter.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

#include <QFile>

namespace vireloom {

namespace {

const QString kHistoryCaption = QStringLiteral("Vireloom - History");
const QString kFileCaption = QStringLiteral("Vireloom : error");

} // namespace

HistoryExport::HistoryExport(Moorwarden& manager, QWidget* window, QString logFolder)
    : m_manager(manager), m_window(window), m_logFolder(std::move(logFolder))
{
}

int HistoryExport::Run(int controllerIndex, const Collection& collect)
{
    if (!m_manager.IsValidIndex(controllerIndex))
        return kNotSaved;
    Controller& record = m_manager.GetController(controllerIndex);
    // A refusal ends the run before the controller is asked for anything.
    if (record.CheckAccess(AccessReadValues) == 0)
        return kNotSaved;
    // The record count the window last read may be stale or never read: the export would miss records.
    int records = 0;
    if (!ReadGeometry(controllerIndex, records)) {
        MessageBox::show(m_window, MessageBox::Icon::Information, kHistoryCaption,
                         QStringLiteral("Cannot retrieve log information.\r\n\r\nThe controller may be busy."));
        return kFailed;
    }
    // The path is asked for after the geometry read, so a busy controller is reported before the
    // user has picked a name.
    const QString path = AskForPath(controllerIndex);
    if (path.isEmpty())
        return kNotSaved;
    QFile file(path);
    // Truncate empties an existing file of that name here, before the first record is read; a
    // later failure does not bring the old content back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MessageBox::critical(m_window, kFileCaption, QStringLiteral("Cannot open log file."));
        return kFailed;
    }
    LogExportWriter writer(file);
    const auto [name, address] = [&] {
        const auto lock = m_manager.ReadLock();
        return std::pair(record.Name(), record.AddressText());
    }();
    writer.WriteHeading(name, address, HeadingNames(controllerIndex));
    // Stays 0 if collect does not run the work, so a log that has records then ends in the
    // incomplete branch below.
    int written = 0;
    collect(controllerIndex, [&] {
        written = writer.WriteRecords(records, [&record](int from, int to, const auto& take) {
            return record.ReadLogRecords(from, to, take);
        });
    });
    // Closing writes out what is still buffered, so both error tests come after it.
    file.close();
    if (writer.WriteFailed() || file.error() != QFileDevice::NoError) {
        MessageBox::critical(m_window, kFileCaption, QStringLiteral("Cannot write log file."));
        return kFailed;
    }
    // With 480 of 500 records written the user is warned and the file keeps those 480. An empty
    // log passes, since 0 < 0 is false, and counts as saved with just its heading.
    if (written < records) {
        MessageBox::warning(m_window, kHistoryCaption,
                            QStringLiteral("The log could not be read completely: %1 of %2 records were exported.")
                                .arg(QString::number(written), QString::number(records)));
        return kFailed;
    }
    return kSaved;
}

bool HistoryExport::ReadGeometry(int controllerIndex, int& records)
{
    Controller& record = m_manager.GetController(controllerIndex);
    // The request goes out before the read lock is taken. On failure records keeps the caller's
    // value.
    if (record.RequestLogInfo() == 0)
        return false;
    const auto lock = m_manager.ReadLock();
    records = record.Geometry().recordCount;
    return true;
}

QString HistoryExport::AskForPath(int controllerIndex) const
{
    const auto [name, address] = [&] {
        const auto lock = m_manager.ReadLock();
        const Controller& record = m_manager.GetController(controllerIndex);
        return std::pair(latin1(record.Name()), latin1(record.AddressText()));
    }();
    return FileDialog::Choose(
        m_window, FileDialog::Asked{FileDialog::Mode::Save,
                                    QStringLiteral("Vireloom - Save controller %1 (%2) data log").arg(name, address),
                                    QStringLiteral("Vireloom tab-delimited text files (*.txt);;Log files (*.log);;All "
                                                   "files (*)"),
                                    QStringLiteral("txt"), m_logFolder});
}

// The heading names the logged variables; a record that never read them has them read first.
std::vector<std::string> HistoryExport::HeadingNames(int controllerIndex)
{
    Controller& record = m_manager.GetController(controllerIndex);
    std::vector<std::string> names;
    if (record.GetLoggedNames(names) == 0) {
        m_manager.Poll(RefreshAllModules | RefreshLogInfo | RefreshModuleNames | RefreshModuleValues
                       | RefreshModuleConfig | RefreshInformation);
        // This second result is not tested: the heading is written with whatever names holds now.
        record.GetLoggedNames(names);
    }
    return names;
}

} // namespace vireloom
