#include "modulebus.h"

#include "replytext.h"

namespace vireloom::sim {

/*! \brief The module with \a hid, registered or not, plugged in or not; null when none. */
ModuleState *ModuleBus::find(uint32_t hid)
{
    for (auto *list : {&m_state.modules, &m_state.unregistered})
        for (ModuleState &m : *list)
            if (m.hid == hid)
                return &m;
    return nullptr;
}

/*! \brief Plugs the module with \a hid back in; false when the controller never had it. */
bool ModuleBus::plug(uint32_t hid)
{
    ModuleState *module = find(hid);
    if (module)
        module->present = true;
    return module != nullptr;
}

/*! \brief Pulls the module with \a hid out; a registered one stays registered, silent. */
bool ModuleBus::unplug(uint32_t hid)
{
    ModuleState *module = find(hid);
    if (module)
        module->present = false;
    return module != nullptr;
}

/*! \brief Plugs a module the controller has never seen in; registered only by a rescan. */
bool ModuleBus::insert(ModuleState module, std::string &error)
{
    if (find(module.hid)) {
        error = "a module with HID " + ReplyText::hid(module.hid) + " is there already";
        return false;
    }
    module.present = true;
    m_state.unregistered.push_back(std::move(module));
    return true;
}

/*! \brief The registered list becomes what is plugged in, renumbered from 1; the modules that
 *  are out wait unregistered until they are plugged back. */
void ModuleBus::rescan()
{
    std::vector<ModuleState> registered, waiting;
    for (auto *list : {&m_state.modules, &m_state.unregistered})
        for (ModuleState &m : *list)
            (m.present ? registered : waiting).push_back(std::move(m));
    m_state.modules = std::move(registered);
    m_state.unregistered = std::move(waiting);
}

} // namespace vireloom::sim
