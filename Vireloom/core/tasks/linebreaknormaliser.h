#pragma once

#include <QByteArray>

namespace vireloom {

/// Turns CR, LF and CR LF into one chosen line break, block by block; optionally dot-stuffs lines
/// (SMTP transparency). A CR at the end of one block and an LF at the start of the next are one break.
class LineBreakNormaliser {
public:
    LineBreakNormaliser(QByteArray lineBreak, bool dotStuffing);

    /// \brief Converts the next block of input.
    QByteArray convert(const QByteArray& block);
    /// \brief Converts what is still held back at the end of the input.
    QByteArray finish();
    /// \brief One whole text in one go.
    static QByteArray toCrLf(const QByteArray& text);

private:
    void beginLine(QByteArray& out, char first);

    QByteArray m_lineBreak;
    bool m_dotStuffing;
    bool m_atLineStart = true;
    bool m_pendingCr = false;
};

} // namespace vireloom
