/*
 * Asks the product database and narrows any nonzero answer to 1.
 */
#include "gettypename.h"

#include "VireloomPdb.h"

namespace vireloom {

int GetTypeName(int typeNumber, int revision, std::string& name)
{
    return Pdb_GetTypeName(typeNumber, revision, name) != 0 ? 1 : 0;
}

} // namespace vireloom
