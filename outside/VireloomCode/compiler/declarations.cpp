#include "declarations.h"

#include "imagelayout.h"

namespace vireloom::code {

/*! \brief Adds \a name to the list of \a kind, unless it is taken or the list is full. */
Declarations::Result Declarations::declare(const std::string &name, SymbolRef::Kind kind, int16_t initialValue)
{
    if (m_byName.contains(name))
        return Result::Duplicate;
    std::vector<std::string> &list = kind == SymbolRef::Kind::Input ? m_inputs
                                   : kind == SymbolRef::Kind::Output ? m_outputs
                                                                     : m_variables;
    if (kind == SymbolRef::Kind::Variable) {
        if (m_variables.size() >= ImageLayout::kMaxVariables)
            return Result::TooManyVariables;
        m_initialValues.push_back(initialValue);
    } else if (m_inputs.size() + m_outputs.size() >= ImageLayout::kMaxSymbols) {
        return Result::TooManySymbols;
    }
    m_byName[name] = {kind, static_cast<int>(list.size())};
    list.push_back(name);
    return Result::Added;
}

/*! \brief The declaration of \a name, or nullopt. */
std::optional<SymbolRef> Declarations::find(const std::string &name) const
{
    const auto it = m_byName.find(name);
    if (it == m_byName.end())
        return std::nullopt;
    return it->second;
}

} // namespace vireloom::code
