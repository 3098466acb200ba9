#pragma once

#include <QByteArray>
#include <QString>

namespace vireloom {

/// \brief The bytes of a text as the program's text files store it: UTF-8, every line feed as a
/// carriage return and line feed (a "\r\n" already there is left alone).
class CrLfText {
public:
    static QByteArray encode(const QString& text);
};

} // namespace vireloom
