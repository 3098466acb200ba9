#include "logexportwriter.h"

#include "core/reads/loglayout.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace vireloom {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The longest "%d" of an int ("-2147483648").
constexpr size_t kNumberRoom = 11;
constexpr qsizetype kChunkBytes = 64 * 1024;
constexpr qsizetype kLineRoom = 5 * (kNumberRoom + 1) + (1 + kNumberRoom) * LogLayout::kMaxLoggedValues + 2;

// As "%d".
char* PutNumber(char* at, int value)
{
    return std::to_chars(at, at + kNumberRoom, value).ptr;
}

// As "%02d".
char* PutTwoDigits(char* at, int value)
{
    if (value >= 0 && value < 10)
        *at++ = '0';
    return PutNumber(at, value);
}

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
    QByteArray line;
    AppendRecordLine(line, record);
    return line;
}

void LogExportWriter::AppendRecordLine(QByteArray& text, const LogRecord& record)
{
    // A full log is thousands of lines: the digits are set down in place, not through a format.
    // The record buffer of every reader holds this many values; a longer record is cut, never overrun.
    const size_t count = std::min(record.values.size(), static_cast<size_t>(LogLayout::kMaxLoggedValues));
    const qsizetype before = text.size();
    text.resize(before + kLineRoom);
    char* const first = text.data() + before;
    char* at = first;
    const int stamp[] = {record.month, record.day, record.year, record.hour, record.minute};
    const char after[] = {'/', '/', ' ', ':'};
    for (size_t field = 0; field < std::size(stamp); ++field) {
        at = PutTwoDigits(at, stamp[field]);
        if (field < std::size(after))
            *at++ = after[field];
    }
    for (size_t k = 0; k < count; ++k) {
        *at++ = '\t';
        at = PutNumber(at, record.values[k]);
    }
    *at++ = '\r';
    *at++ = '\n';
    text.resize(before + (at - first));
}

bool LogExportWriter::WriteHeading(const std::string& name, const std::string& addressText,
                                   const std::vector<std::string>& names)
{
    return Write(ControllerLine(name, addressText)) && Write(NamesLine(names));
}

// The lines go to the file in chunks: a whole log in one write per line would cost more than its reading.
int LogExportWriter::WriteRecords(int count, const RecordWalk& walk)
{
    QByteArray chunk;
    chunk.reserve(kChunkBytes + kLineRoom);
    int inChunk = 0;
    int written = 0;
    const auto flush = [&] {
        if (Write(chunk))
            written += inChunk;
        chunk.clear();
        inChunk = 0;
        return !m_writeFailed;
    };
    if (count > 0 && !m_writeFailed)
        walk(count - 1, 0, [&](const LogRecord& record) {
            AppendRecordLine(chunk, record);
            ++inChunk;
            return chunk.size() < kChunkBytes || flush();
        });
    flush();
    return written;
}

bool LogExportWriter::Write(const QByteArray& line)
{
    if (m_writeFailed || m_file.write(line) != line.size())
        m_writeFailed = true;
    return !m_writeFailed;
}

} // namespace vireloom
