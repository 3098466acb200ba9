/*
 * Probes a path by opening it; the stream closes again on return.
 */
#include "fileexists.h"

#include <fstream>

namespace vireloom {

int FileExists(const std::string& path)
{
    if (path.empty())
        return 0;
    const std::ifstream file(path);
    return file.is_open() ? 1 : 0;
}

} // namespace vireloom
