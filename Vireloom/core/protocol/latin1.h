#pragma once
// Controller texts are bytes. Latin-1 turns each byte into one character and back, so no byte of a
// name, reply or password is lost on its way through a QString.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace vireloom {

/// \brief The text of controller bytes, one character per byte.
inline QString latin1(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/// \brief The texts of a list of controller byte strings, in order.
inline QStringList latin1(const std::vector<std::string>& byteTexts)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(byteTexts.size()));
    for (const std::string& bytes : byteTexts)
        texts.append(latin1(bytes));
    return texts;
}

/// \brief The controller bytes of a text; a character beyond Latin-1 becomes "?".
inline std::string latin1Bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

/// \brief The controller bytes of a list of texts, in order.
inline std::vector<std::string> latin1Bytes(const QStringList& texts)
{
    std::vector<std::string> byteTexts;
    byteTexts.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts)
        byteTexts.push_back(latin1Bytes(text));
    return byteTexts;
}

} // namespace vireloom
