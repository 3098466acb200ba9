/*
 * Cuts a name to length, then replaces each unfit byte by "_"; the QString form goes through
 * Latin-1 bytes and back, so one rule serves both.
 */
#include "receivedname.h"

#include "latin1.h"

namespace vireloom {

namespace {

bool breaksAnEntry(unsigned char byte)
{
    return byte == ' ' || byte == '(' || byte == ')' || byte < 0x20 || (byte >= 0x7F && byte <= 0x9F);
}

} // namespace

std::string ReceivedName::sanitised(std::string_view name)
{
    std::string clean(name.substr(0, kMaxLength));
    for (char& c : clean) {
        if (breaksAnEntry(static_cast<unsigned char>(c)))
            c = '_';
    }
    return clean;
}

QString ReceivedName::sanitised(const QString& name)
{
    return latin1(sanitised(latin1Bytes(name)));
}

} // namespace vireloom
