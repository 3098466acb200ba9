#include "controllerlistfile.h"

#include "core/protocol/latin1.h"

#include <QFile>
#include <QSaveFile>

#include <string_view>

namespace vireloom {

namespace {

// A line ends at its first CR or LF; a NUL ends the text as it always did for the format's readers.
constexpr std::string_view kLineEnds("\r\n\0", 3);

} // namespace

QByteArray ControllerListFile::encode(const QStringList& entries)
{
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += entry.toLatin1() + "\r\n";
    return bytes;
}

QStringList ControllerListFile::pieces(QIODevice& file)
{
    QStringList found;
    char buffer[kPieceLength + 1];
    for (;;) {
        // Reads up to the line feed or a full piece, as the format's readers always have.
        const qint64 length = file.readLine(buffer, sizeof buffer);
        if (length <= 0)
            break;
        std::string_view piece(buffer, static_cast<size_t>(length));
        piece = piece.substr(0, piece.find_first_of(kLineEnds));
        found.append(latin1(piece));
    }
    return found;
}

bool ControllerListFile::save(const QString& path, const QStringList& entries)
{
    // Through a temporary file: a full disk leaves the old list in place instead of half a list.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encode(entries);
    return file.write(bytes) == bytes.size() && file.commit();
}

bool ControllerListFile::load(const QString& path, QStringList& found)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    found = pieces(file);
    return true;
}

} // namespace vireloom
