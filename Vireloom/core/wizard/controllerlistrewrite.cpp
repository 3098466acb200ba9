/*
 * Removes a controller by giving the host a list written from the remaining records and then
 * reloading the records from it; a reload before that would still find the old entry.
 */
#include "controllerlistrewrite.h"

#include "core/records/controllerentry.h"
#include "core/records/moorwarden.h"
#include "core/records/recordhost.h"

namespace vireloom {

std::vector<std::string> ControllerListRewrite::EntriesWithout(const Moorwarden& records, int leftOut)
{
    std::vector<std::string> entries;
    const auto lock = records.ReadLock();
    for (int index = 0; index < records.Count(); ++index) {
        const Controller& controller = records.GetController(index);
        if (index != leftOut)
            entries.push_back(ControllerEntry::Format(controller.Name(), controller.AddressText()));
    }
    return entries;
}

bool ControllerListRewrite::Remove(Moorwarden& records, int index)
{
    if (records.IsValidIndex(index) == 0 || records.Host() == nullptr)
        return false;
    // EntriesWithout has released its read lock when it returns, so LoadFromList can take the
    // records' locks itself.
    records.Host()->SetControllerList(EntriesWithout(records, index));
    records.LoadFromList(1);
    return true;
}

} // namespace vireloom
