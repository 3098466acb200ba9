#pragma once
// Writes the template work file's encodings: little-endian 32-bit ints, texts as single-byte
// characters behind a length prefix of one, three or seven bytes, text lists behind a count of
// two or six bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vireloom {

class ArchiveWriter {
public:
    void WriteInt(int32_t value);
    /// \brief The text as Latin-1 (a character outside it becomes "?") behind its length.
    void WriteText(const QString& text);
    void WriteTextList(const QStringList& texts);

    const QByteArray& Bytes() const { return m_bytes; }

private:
    void WriteUnsigned(uint32_t value, int size);

    QByteArray m_bytes;
};

} // namespace vireloom
