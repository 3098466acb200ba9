/*
 * Rewrites CR, LF and CR LF as one chosen break, for text that may arrive in blocks. A CR is held
 * back until the next byte shows whether an LF belongs to it, so finish() must follow the last
 * block or a final break is lost.
 */
#include "linebreaknormaliser.h"

#include <utility>

namespace vireloom {

LineBreakNormaliser::LineBreakNormaliser(QByteArray lineBreak, bool dotStuffing)
    : m_lineBreak(std::move(lineBreak))
    , m_dotStuffing(dotStuffing)
{
}

QByteArray LineBreakNormaliser::convert(const QByteArray& block)
{
    QByteArray out;
    out.reserve(block.size() + block.size() / 16 + 4);
    for (const char c : block) {
        // The held CR is settled before the current byte: CR CR LF gives two breaks, CR LF one.
        if (m_pendingCr) {
            m_pendingCr = false;
            out += m_lineBreak;
            m_atLineStart = true;
            if (c == '\n')
                continue;
        }
        if (c == '\r') {
            m_pendingCr = true;
        } else if (c == '\n') {
            out += m_lineBreak;
            m_atLineStart = true;
        } else {
            beginLine(out, c);
            out += c;
        }
    }
    return out;
}

QByteArray LineBreakNormaliser::finish()
{
    if (!m_pendingCr)
        return {};
    m_pendingCr = false;
    m_atLineStart = true;
    return m_lineBreak;
}

QByteArray LineBreakNormaliser::toCrLf(const QByteArray& text)
{
    LineBreakNormaliser normaliser(QByteArrayLiteral("\r\n"), false);
    return normaliser.convert(text) + normaliser.finish();
}

void LineBreakNormaliser::beginLine(QByteArray& out, char first)
{
    // Only a dot that opens a line is doubled; the flag survives between blocks.
    if (m_atLineStart && m_dotStuffing && first == '.')
        out += '.';
    m_atLineStart = false;
}

} // namespace vireloom
