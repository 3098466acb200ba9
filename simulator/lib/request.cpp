#include "request.h"

#include <charconv>

namespace vireloom::sim {

namespace {

// Numbers on the wire are short; nine digits keep a long far from overflow.
constexpr size_t kMaxDigits = 9;

std::optional<long> parseNumber(std::string_view token)
{
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view digits = negative ? token.substr(1) : token;
    if (digits.empty() || digits.size() > kMaxDigits)
        return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

/*! \brief Reads one request datagram; nullopt when it is not "<numbers>". */
std::optional<Request> Request::parse(std::string_view datagram)
{
    const std::string_view text = datagram.substr(0, datagram.find('\0'));
    if (text.size() < 3 || text.front() != '<' || text.back() != '>')
        return std::nullopt;
    Request request;
    request.m_text = std::string(text);
    std::string_view inner = text.substr(1, text.size() - 2);
    std::vector<long> numbers;
    while (!inner.empty()) {
        const size_t start = inner.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        inner.remove_prefix(start);
        const size_t end = inner.find(' ');
        const auto number = parseNumber(inner.substr(0, end));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        inner.remove_prefix(end == std::string_view::npos ? inner.size() : end);
    }
    if (numbers.empty() || numbers.front() < 0)
        return std::nullopt;
    request.m_command = static_cast<int>(numbers.front());
    request.m_arguments.assign(numbers.begin() + 1, numbers.end());
    return request;
}

/*! \brief Argument \a index (0 = the first after the command), or \a fallback when missing. */
long Request::argument(size_t index, long fallback) const
{
    return index < m_arguments.size() ? m_arguments[index] : fallback;
}

/*! \brief A name sent as one number per character up to a 0; each byte is the value's low 8 bits. */
std::string Request::nameFrom(size_t firstArgument) const
{
    std::string name;
    for (size_t i = firstArgument; i < m_arguments.size() && m_arguments[i] != 0; ++i)
        name.push_back(static_cast<char>(m_arguments[i] & 0xFF));
    return name;
}

} // namespace vireloom::sim
