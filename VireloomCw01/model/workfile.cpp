/*
 * Carries the codec's bytes to and from disk, with a size limit on reading and an all-or-nothing
 * replacement on saving.
 */
#include "workfile.h"

#include <QFile>
#include <QSaveFile>

namespace vireloom {

WorkFileCodec::Status WorkFile::Load(const QString& path, TemperatureTemplate& data)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return WorkFileCodec::Status::Bad;
    // Asks for one byte more than allowed, so a file that grew after the size check is still
    // noticed.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return WorkFileCodec::Status::Bad;
    return WorkFileCodec::Decode(bytes, data);
}

bool WorkFile::Save(const QString& path, const TemperatureTemplate& data)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = WorkFileCodec::Encode(data);
    // Without commit() QSaveFile drops its temporary file, so a short write leaves the old file in
    // place.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace vireloom
