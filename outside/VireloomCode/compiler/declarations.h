#pragma once

#include "symbolref.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vireloom::code {

// The names a program declares, each list in declaration order: the inputs and outputs that the
// controller binds to module points, and the program variables with their starting values.
class Declarations {
public:
    enum class Result { Added, Duplicate, TooManySymbols, TooManyVariables };

    Result declare(const std::string &name, SymbolRef::Kind kind, int16_t initialValue = 0);
    std::optional<SymbolRef> find(const std::string &name) const;

    const std::vector<std::string> &inputs() const { return m_inputs; }
    const std::vector<std::string> &outputs() const { return m_outputs; }
    const std::vector<std::string> &variables() const { return m_variables; }
    const std::vector<int16_t> &initialValues() const { return m_initialValues; }

private:
    std::vector<std::string> m_inputs;
    std::vector<std::string> m_outputs;
    std::vector<std::string> m_variables;
    std::vector<int16_t> m_initialValues;
    std::map<std::string, SymbolRef> m_byName;
};

} // namespace vireloom::code
