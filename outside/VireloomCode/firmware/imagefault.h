#pragma once

#include <cstddef>
#include <string>

namespace vireloom::code {

// Why an image cannot be run or listed, and the byte offset where that was found.
struct ImageFault {
    std::string reason;
    size_t offset = 0;
};

} // namespace vireloom::code
