#pragma once
// Reads the encodings ArchiveWriter writes. Every length and count is checked against the bytes
// that remain before anything is allocated, so a damaged or hostile file fails at once instead
// of reading past its end or asking for gigabytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

namespace vireloom {

class ArchiveReader {
public:
    explicit ArchiveReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    /// Each returns nothing when the bytes end early or do not hold what is asked.
    std::optional<int32_t> ReadInt();
    std::optional<QString> ReadText();
    std::optional<QStringList> ReadTextList();

    qsizetype Remaining() const { return m_bytes.size() - m_position; }

private:
    std::optional<uint32_t> ReadUnsigned(int size);
    std::optional<uint32_t> ReadLength();

    QByteArray m_bytes;
    qsizetype m_position = 0;
};

} // namespace vireloom
