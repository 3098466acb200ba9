/*
 * Joins a module row into one bracketed string and reads the type number back out of a Type cell.
 */
#include "rowconfigurationstring.h"

#include "core/protocol/replyparsers.h"

#include <algorithm>
#include <climits>

namespace vireloom {

std::string RowConfigurationString::Build(const std::string& controllerName, const std::string& address,
                                          int moduleNumber, const ModuleRow& row)
{
    std::string text = "<" + controllerName + "><" + address + "><" + std::to_string(moduleNumber) + ">";
    for (const std::string& cell : row.cells)
        text += "<" + cell + ">";
    // At most 1023 characters remain, so the cut may drop the final ">".
    if (text.size() >= BufferSize)
        text.resize(BufferSize - 1);
    return text;
}

int RowConfigurationString::TypeNumber(const std::string& typeCell)
{
    // "12.3 (X)" gives "12"; without a dot the whole text is taken.
    const std::string_view number = std::string_view(typeCell).substr(0, typeCell.find('.'));
    return static_cast<int>(std::clamp<int64_t>(ParseLeadingDecimal(number), INT_MIN, INT_MAX));
}

} // namespace vireloom
