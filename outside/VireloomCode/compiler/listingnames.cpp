#include "listingnames.h"

#include "imagelayout.h"
#include "lexer.h"

#include <set>

namespace vireloom::code {

/*! \brief One name per variable of \a header: the controller's \a names where they can stand. */
std::vector<std::string> ListingNames::forVariables(const ImageHeader &header, const std::vector<std::string> &names)
{
    std::set<std::string> taken(header.inputs.begin(), header.inputs.end());
    taken.insert(header.outputs.begin(), header.outputs.end());
    std::vector<std::string> chosen;
    for (size_t i = 0; i < header.variableCount(); ++i) {
        std::string name = i < names.size() ? names[i] : std::string();
        if (!ImageLayout::isName(name) || Lexer::isKeyword(name) || taken.contains(name)) {
            name = "v" + std::to_string(i);
            while (taken.contains(name))
                name += '_';
        }
        taken.insert(name);
        chosen.push_back(std::move(name));
    }
    return chosen;
}

} // namespace vireloom::code
