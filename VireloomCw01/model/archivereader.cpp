/*
 * Decodes little-endian integers and length-prefixed Latin-1 texts from a byte array, moving one
 * position forward through it. A failed read gives nothing, but bytes consumed before the failure
 * are not given back, so reading cannot simply be resumed after it.
 */
#include "archivereader.h"

namespace vireloom {

namespace {

constexpr uint32_t kByteEscape = 0xFF;
constexpr uint32_t kWordEscape = 0xFFFF;
constexpr uint32_t kWideMarker = 0xFFFE; // a wide text, which this file never holds

} // namespace

std::optional<uint32_t> ArchiveReader::ReadUnsigned(int size)
{
    if (Remaining() < size)
        return std::nullopt;
    uint32_t value = 0;
    // Low byte first: the bytes 2C 01 give 0x2C + 0x01 * 256 = 300. The result holds 32 bits, so
    // size must not exceed 4.
    for (int byte = 0; byte < size; ++byte)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_position + byte])) << (8 * byte);
    m_position += size;
    return value;
}

std::optional<int32_t> ArchiveReader::ReadInt()
{
    const std::optional<uint32_t> value = ReadUnsigned(4);
    if (!value)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<uint32_t> ArchiveReader::ReadLength()
{
    const std::optional<uint32_t> first = ReadUnsigned(1);
    // A byte below 255 is the length itself, and a missing byte passes on as nothing. 255
    // announces a 16-bit length, and 0xFFFF there a 32-bit one: FF 2C 01 is 300.
    if (!first || *first < kByteEscape)
        return first;
    const std::optional<uint32_t> word = ReadUnsigned(2);
    if (!word || *word == kWideMarker)
        return std::nullopt;
    return *word < kWordEscape ? word : ReadUnsigned(4);
}

std::optional<QString> ArchiveReader::ReadText()
{
    const std::optional<uint32_t> length = ReadLength();
    // Compared in 64 bits before the cast, so a huge length cannot turn negative and slip through.
    if (!length || *length > static_cast<uint64_t>(Remaining()))
        return std::nullopt;
    const auto size = static_cast<qsizetype>(*length);
    QString text = QString::fromLatin1(m_bytes.constData() + m_position, size);
    m_position += size;
    return text;
}

std::optional<QStringList> ArchiveReader::ReadTextList()
{
    std::optional<uint32_t> count = ReadUnsigned(2);
    if (count && *count == kWordEscape)
        count = ReadUnsigned(4);
    // Every text takes at least its length byte.
    if (!count || *count > static_cast<uint64_t>(Remaining()))
        return std::nullopt;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(*count));
    for (uint32_t index = 0; index < *count; ++index) {
        std::optional<QString> text = ReadText();
        if (!text)
            return std::nullopt;
        texts.append(std::move(*text));
    }
    return texts;
}

} // namespace vireloom
