#include "reporttextreader.h"

#include <QFile>
#include <QStringDecoder>

namespace vireloom {

namespace {
// Files written by this program are UTF-8; anything else is shown byte for byte as Latin-1.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
} // namespace

QString ReportTextReader::AppendLine(QString line)
{
    qsizetype start = 0;
    while (start < line.size() && (line.at(start) == u'\r' || line.at(start) == u'\n'))
        ++start;
    qsizetype end = line.size();
    while (end > start && (line.at(end - 1) == u'\r' || line.at(end - 1) == u'\n'))
        --end;
    return line.mid(start, end - start) + QStringLiteral("\r\n");
}

bool ReportTextReader::read(const QString& path, QString& text)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString content = decode(file.readAll());
    text.clear();
    qsizetype position = 0;
    while (position < content.size()) {
        const qsizetype lineFeed = content.indexOf(u'\n', position);
        const qsizetype lineEnd = lineFeed < 0 ? content.size() : lineFeed + 1;
        // A line reader with a 1,024-byte buffer hands long lines over in pieces.
        const qsizetype pieceEnd = std::min(lineEnd, position + PieceLength);
        text += AppendLine(content.mid(position, pieceEnd - position));
        position = pieceEnd;
    }
    return true;
}

} // namespace vireloom
