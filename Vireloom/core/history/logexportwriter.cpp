#include "logexportwriter.h"

#include "core/reads/loglayout.h"

#include <QIODevice>

#include <algorithm>
#include <cstdio>

namespace vireloom {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

LogExportWriter::LogExportWriter(QIODevice& file) : m_file(file) {}

QByteArray LogExportWriter::ControllerLine(const std::string& name, const std::string& addressText)
{
    return "Data log from controller : " + Bytes(name) + " (" + Bytes(addressText) + ")" + kLineEnd;
}

QByteArray LogExportWriter::NamesLine(const std::vector<std::string>& names)
{
    QByteArray line = QByteArrayLiteral("Time stamp\t");
    for (const std::string& name : names)
        line += Bytes(name) + '\t';
    return line + kLineEnd;
}

QByteArray LogExportWriter::RecordLine(const LogRecord& record)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d", record.month, record.day, record.year, record.hour,
                  record.minute);
    QByteArray line(stamp);
    // The record buffer of every reader holds this many values; a longer record is cut, never overrun.
    const size_t count = std::min(record.values.size(), static_cast<size_t>(LogLayout::kMaxLoggedValues));
    for (size_t k = 0; k < count; ++k)
        line += '\t' + QByteArray::number(record.values[k]);
    return line + kLineEnd;
}

bool LogExportWriter::WriteHeading(const std::string& name, const std::string& addressText,
                                   const std::vector<std::string>& names)
{
    return Write(ControllerLine(name, addressText)) && Write(NamesLine(names));
}

int LogExportWriter::WriteRecords(int count, const RecordReader& read)
{
    int written = 0;
    for (int index = count - 1; index >= 0 && !m_writeFailed; --index, ++written) {
        LogRecord record;
        // A record the reader could not deliver ends the export: writing on would repeat or invent values.
        if (read(index, record) < 0 || !Write(RecordLine(record)))
            break;
    }
    return written;
}

bool LogExportWriter::Write(const QByteArray& line)
{
    if (m_writeFailed || m_file.write(line) != line.size())
        m_writeFailed = true;
    return !m_writeFailed;
}

} // namespace vireloom
