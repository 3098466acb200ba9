#include "replyshaper.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

constexpr size_t kOversize = 4096;

bool isSeparator(char c)
{
    return c == '<' || c == '>' || c == ' ';
}

// Text up to the end of group \a keep (counted from 1) of a reply of several groups.
std::string firstGroups(const std::string &text, int keep)
{
    size_t end = 0;
    for (int group = 0; group < keep; ++group) {
        const size_t close = text.find('>', end);
        if (close == std::string::npos)
            return text;
        end = close + 1;
    }
    return text.substr(0, end);
}

// "<a b c d>" with only the first \a keep numbers.
std::string firstNumbers(const std::string &text, int keep)
{
    size_t end = 1;
    for (int number = 0; number < keep; ++number) {
        const size_t blank = text.find(' ', end);
        if (blank == std::string::npos)
            return text;
        end = blank + 1;
    }
    return text.substr(0, keep > 0 ? end - 1 : 1) + '>';
}

} // namespace

/*! \brief Keeps \a keep groups (several groups), numbers (one group) or bytes (binary). */
void ReplyShaper::shorten(Reply &reply, int keep)
{
    keep = std::max(keep, 0);
    if (reply.kind == Reply::Kind::Binary)
        reply.bytes.resize(std::min(reply.bytes.size(), static_cast<size_t>(keep)));
    else if (std::count(reply.bytes.begin(), reply.bytes.end(), '<') > 1)
        reply.bytes = firstGroups(reply.bytes, keep);
    else
        reply.bytes = firstNumbers(reply.bytes, keep);
}

/*! \brief Adds \a count numbers "0" at the end of a one-group reply. */
void ReplyShaper::lengthen(Reply &reply, int count)
{
    if (reply.kind != Reply::Kind::Text || reply.bytes.empty() || reply.bytes.back() != '>')
        return;
    reply.bytes.pop_back();
    for (int i = 0; i < count; ++i)
        reply.bytes += " 0";
    reply.bytes += '>';
}

/*! \brief Token \a token (from 0, split at "<", ">" and blanks) becomes "Z?"; binary: byte inverted. */
void ReplyShaper::corrupt(Reply &reply, int token)
{
    std::string &text = reply.bytes;
    if (reply.kind == Reply::Kind::Binary) {
        if (token >= 0 && static_cast<size_t>(token) < text.size())
            text[static_cast<size_t>(token)] = static_cast<char>(~text[static_cast<size_t>(token)]);
        return;
    }
    int index = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isSeparator(text[i]) || (i > 0 && !isSeparator(text[i - 1])))
            continue;
        if (++index == token) {
            size_t end = i;
            while (end < text.size() && !isSeparator(text[end]))
                ++end;
            text.replace(i, end - i, "Z?");
            return;
        }
    }
}

/*! \brief The reply padded to a datagram over the 2048-byte limit. */
std::string ReplyShaper::oversize(const Reply &reply)
{
    std::string bytes = reply.bytes;
    bytes.resize(std::max(kOversize, bytes.size() + 1), 'X');
    return bytes;
}

} // namespace vireloom::sim
