#include "programfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace vireloom {

QString ProgramFile::EditText(QString text)
{
    // CR runs before an LF are one line end (a file passed once through a text-mode writer
    // twice); a CR alone is an old line end of its own.
    static const QRegularExpression lineEnd(QStringLiteral("\r+\n|\r"));
    return text.replace(lineEnd, QStringLiteral("\n"));
}

QByteArray ProgramFile::Encode(const QString& editText)
{
    QString text = EditText(editText);
    if (text.isEmpty())
        return {};
    if (!text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLatin1();
}

QString ProgramFile::Decode(const QByteArray& bytes)
{
    QString text = EditText(QString::fromLatin1(bytes));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));
    return text;
}

bool ProgramFile::Write(const QString& path, const QString& editText)
{
    // A file marked read-only stays as it is, for every user (the administrator too).
    const QFileInfo existing(path);
    if (existing.exists() && !existing.permissions().testFlag(QFileDevice::WriteOwner))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Encode(editText);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QString> ProgramFile::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Decode(file.readAll());
}

} // namespace vireloom
