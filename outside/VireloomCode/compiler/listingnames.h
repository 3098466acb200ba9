#pragma once

#include "imageheader.h"

#include <string>
#include <vector>

namespace vireloom::code {

// The names a listing gives the program variables. The image holds none: they come from the
// controller (request 42), which may hold fewer, damaged or clashing ones; each of those becomes
// "v<index>", so the listing always compiles back.
class ListingNames {
public:
    static std::vector<std::string> forVariables(const ImageHeader &header, const std::vector<std::string> &names);
};

} // namespace vireloom::code
