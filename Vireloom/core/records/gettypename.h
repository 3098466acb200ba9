#pragma once

#include <string>

namespace vireloom {

/// The product database's name of a module type and revision: 1 with the name, 0 when unknown.
int GetTypeName(int typeNumber, int revision, std::string& name);

} // namespace vireloom
