#pragma once
// The messages and questions of the plug-ins go through this, so that the request logic runs
// without a window: message boxes in the program, a recorder in the tests.

#include <string_view>

namespace vireloom {

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    /// A warning with an OK button; the texts are the system's own, "\r\n" line ends included.
    virtual void warn(std::string_view text, std::string_view caption) = 0;
    /// A Yes/No question; true for Yes.
    virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;
};

}  // namespace vireloom
