/*
 * Turns a module's settings into the work file's byte sequence and back. The format carries no
 * field names, so Encode and readFields must go through the same fields in the same order, and a
 * change to one needs the matching change in the other. Decoding checks the tag before it touches
 * the settings, then fills them field by field and finally puts numbers outside their bounds back
 * to defaults.
 */
#include "workfilecodec.h"

#include "archivereader.h"
#include "archivewriter.h"
#include "temperaturetemplate.h"

#include <optional>

namespace vireloom {

namespace {

// The file keeps the CR LF line ends of the edits it was first written from.
QString notesForFile(const QString& notes)
{
    // Going to "\n" first keeps an existing "\r\n" from turning into "\r\r\n".
    QString lines = notes;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString notesFromFile(const QString& notes)
{
    QString lines = notes;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A failed read leaves the field alone, so when a file ends early the remaining fields keep the
// values the caller passed in.
template <typename Value>
bool readInto(std::optional<Value> read, Value& field)
{
    if (!read)
        return false;
    field = std::move(*read);
    return true;
}

bool readFields(ArchiveReader& reader, TemperatureTemplate& data)
{
    if (!readInto(reader.ReadText(), data.moduleName))
        return false;
    QString notes;
    if (!readInto(reader.ReadText(), notes))
        return false;
    data.moduleNotes = notesFromFile(notes);
    // The chain runs left to right and stops at the first failure, so the order of these calls is
    // the order in the file.
    if (!readInto(reader.ReadInt(), data.numberOfRanges) || !readInto(reader.ReadInt(), data.hysteresis)
        || !readInto(reader.ReadInt(), data.temperatureMode)
        || !readInto(reader.ReadTextList(), data.inputVariables)
        || !readInto(reader.ReadTextList(), data.outputVariables))
        return false;
    for (int& boundary : data.boundaries) {
        if (!readInto(reader.ReadInt(), boundary))
            return false;
    }
    for (int range = 1; range <= TemperatureTemplate::kRangeCount; ++range) {
        // This first copy of range 1's Turn ON list must be read to reach the next one, which then
        // overwrites it; five ranges thus take eleven lists.
        if (range == 1 && !readInto(reader.ReadTextList(), data.TurnOn(range)))
            return false;
        if (!readInto(reader.ReadTextList(), data.TurnOn(range)) || !readInto(reader.ReadTextList(), data.TurnOff(range)))
            return false;
    }
    return true;
}

} // namespace

QByteArray WorkFileCodec::Encode(const TemperatureTemplate& data)
{
    ArchiveWriter writer;
    writer.WriteInt(kTag);
    writer.WriteText(data.moduleName);
    writer.WriteText(notesForFile(data.moduleNotes));
    writer.WriteInt(data.numberOfRanges);
    writer.WriteInt(data.hysteresis);
    writer.WriteInt(data.temperatureMode);
    writer.WriteTextList(data.inputVariables);
    writer.WriteTextList(data.outputVariables);
    for (int boundary : data.boundaries)
        writer.WriteInt(boundary);
    for (int range = 1; range <= TemperatureTemplate::kRangeCount; ++range) {
        if (range == 1)
            writer.WriteTextList(data.TurnOn(range));
        writer.WriteTextList(data.TurnOn(range));
        writer.WriteTextList(data.TurnOff(range));
    }
    return writer.Bytes();
}

WorkFileCodec::Status WorkFileCodec::Decode(const QByteArray& bytes, TemperatureTemplate& data)
{
    if (bytes.isEmpty())
        return Status::Empty;
    ArchiveReader reader(bytes);
    const std::optional<int32_t> tag = reader.ReadInt();
    if (!tag)
        return Status::Bad;
    if (*tag != kTag)
        return Status::OtherTag;
    const bool complete = readFields(reader, data);
    // Runs after a partial read too, since a number out of bounds may have been taken over before
    // the file broke off.
    data.RevertOutOfRange();
    return complete ? Status::Loaded : Status::Bad;
}

} // namespace vireloom
