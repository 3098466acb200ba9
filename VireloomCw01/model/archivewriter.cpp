/*
 * Appends integers, texts and text lists to a byte array in little-endian form. Texts are led by
 * their length and lists by their count, with an escape value announcing each wider form.
 */
#include "archivewriter.h"

namespace vireloom {

namespace {

constexpr uint32_t kByteEscape = 0xFF;
constexpr uint32_t kWordEscape = 0xFFFF;
// A 16-bit length of 0xFFFE would read as the marker of a wide text.
constexpr uint32_t kWideMarker = 0xFFFE;

} // namespace

void ArchiveWriter::WriteUnsigned(uint32_t value, int size)
{
    for (int byte = 0; byte < size; ++byte)
        m_bytes.append(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

void ArchiveWriter::WriteInt(int32_t value)
{
    WriteUnsigned(static_cast<uint32_t>(value), 4);
}

void ArchiveWriter::WriteText(const QString& text)
{
    // The length counts Latin-1 bytes, so the conversion comes first; characters outside Latin-1
    // are lost here.
    const QByteArray bytes = text.toLatin1();
    const auto length = static_cast<uint32_t>(bytes.size());
    // For example, 254 is written as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00.
    if (length < kByteEscape) {
        WriteUnsigned(length, 1);
    } else if (length < kWideMarker) {
        WriteUnsigned(kByteEscape, 1);
        WriteUnsigned(length, 2);
    } else {
        WriteUnsigned(kByteEscape, 1);
        WriteUnsigned(kWordEscape, 2);
        WriteUnsigned(length, 4);
    }
    m_bytes.append(bytes);
}

void ArchiveWriter::WriteTextList(const QStringList& texts)
{
    const auto count = static_cast<uint32_t>(texts.size());
    // Counts have no wide marker to avoid, so 65534 still takes the short form, FE FF.
    if (count < kWordEscape) {
        WriteUnsigned(count, 2);
    } else {
        WriteUnsigned(kWordEscape, 2);
        WriteUnsigned(count, 4);
    }
    for (const QString& text : texts)
        WriteText(text);
}

} // namespace vireloom
