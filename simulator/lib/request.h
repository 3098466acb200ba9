#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom::sim {

// A request as the controller reads it: the text up to the first NUL, "<", numbers split at
// runs of blanks, ">". The controller's own reading, written apart from the program's builder.
class Request {
public:
    static std::optional<Request> parse(std::string_view datagram);

    int command() const { return m_command; }
    const std::string &text() const { return m_text; }
    size_t argumentCount() const { return m_arguments.size(); }
    long argument(size_t index, long fallback = -1) const;
    const std::vector<long> &arguments() const { return m_arguments; }
    std::string nameFrom(size_t firstArgument) const;
    static bool isByte(long value) { return value >= 0 && value <= 255; }

private:
    std::string m_text;
    int m_command = 0;
    std::vector<long> m_arguments;
};

} // namespace vireloom::sim
