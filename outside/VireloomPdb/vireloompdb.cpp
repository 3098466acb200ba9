/*
 * Looks up a display name for a type and revision by scanning a fixed table from the top, where
 * the first matching row wins.
 */
#include "VireloomPdb.h"

#include <array>

namespace {

// Wildcard for table rows only: a caller passing -1 with type 3 matches no row.
constexpr int AnyRevision = -1;

struct TypeNameRow {
    int type;
    int revision;
    const char* name;
};

// Only type 3 tells its sub-types apart; the other types carry one name for every revision.
constexpr std::array<TypeNameRow, 10> TypeNames{{
    {1, AnyRevision, "Osprey temperature/humidity"},
    {2, AnyRevision, "Egret climate/inputs"},
    {3, 1, "Wren analog"},
    {3, 2, "Wren humidity"},
    {3, 3, "Wren humidity/analog"},
    {3, 4, "Wren single humidity/analog"},
    {4, AnyRevision, "Finch climate/relays"},
    {5, AnyRevision, "Plover soil moisture"},
    {6, AnyRevision, "Plover climate/inputs"},
    {7, AnyRevision, "Plover digital inputs"},
}};

} // namespace

int Pdb_GetTypeName(int type, int revision, std::string& name)
{
    for (const TypeNameRow& row : TypeNames) {
        if (row.type == type && (row.revision == AnyRevision || row.revision == revision)) {
            name = row.name;
            return 1;
        }
    }
    // On failure the caller's string keeps its old value.
    return 0;
}
