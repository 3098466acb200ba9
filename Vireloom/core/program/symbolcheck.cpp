/*
 * Checks that program symbols match exactly one module variable each. Run first secures a
 * controller record that has been read, adding and refreshing it where needed, then passes Faults
 * a lookup bound to that record. Faults itself knows nothing of controllers and works with any
 * counting function, while Message words a single fault.
 */
#include "symbolcheck.h"

#include "controllerrecordlookup.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"

namespace vireloom {

std::vector<SymbolCheck::Fault> SymbolCheck::Faults(const QStringList& inputs, const QStringList& outputs,
                                                    const std::function<int(const QString&)>& definitions)
{
    std::vector<Fault> faults;
    // A symbol that stands in both lists, or twice in one, is looked up and reported each time. A
    // count of 0 or 3 gives one fault, a count of 1 gives none.
    for (const QStringList* list : {&inputs, &outputs}) {
        for (const QString& symbol : *list) {
            const int count = definitions(symbol);
            if (count == 0)
                faults.push_back({Fault::Kind::Undefined, symbol});
            else if (count > 1)
                faults.push_back({Fault::Kind::MultiplyDefined, symbol});
        }
    }
    return faults;
}

QString SymbolCheck::Message(const Fault& fault)
{
    return fault.kind == Fault::Kind::Undefined
        ? QStringLiteral("Symbol \"%1\" is not defined in any of the modules.").arg(fault.symbol)
        : QStringLiteral("Multiple definitions of the symbol \"%1\" are found.").arg(fault.symbol);
}

SymbolCheck::SymbolCheck(Moorwarden& network)
    : m_network(network)
{
}

// A controller that never answered has no module variables to check against: that is no
// "not defined", it is a controller out of reach.
int SymbolCheck::FindOrAddController(const std::string& name, const std::string& addressText)
{
    if (m_network.FindController(name, addressText) < 0) {
        std::string entry;
        Moorwarden::FormatEntry(entry, name, addressText);
        m_network.AddController(entry);
    }
    // This comes after the add, so that a new record takes part in the refresh. An index alone
    // does not show that the controller answered, hence the second test below.
    const int index = ControllerRecordLookup::FindRefreshed(m_network, name, addressText, RefreshPoll);
    return ControllerRecordLookup::InformationRead(m_network, index) ? index : -1;
}

std::optional<std::vector<SymbolCheck::Fault>> SymbolCheck::Run(const std::string& name,
                                                                const std::string& addressText,
                                                                const QStringList& inputs,
                                                                const QStringList& outputs)
{
    const int index = FindOrAddController(name, addressText);
    // Nothing means that no check took place; an empty list means that every symbol passed.
    if (index < 0)
        return std::nullopt;
    const Controller& controller = m_network.GetController(index);
    // The returned count is all that matters here; the module and flags outputs are dropped.
    // Capturing by reference is enough because Faults finishes with the function before it
    // returns.
    return Faults(inputs, outputs, [&controller](const QString& symbol) {
        int firstModule = -1;
        int flags = 0;
        return controller.FindVariable(latin1Bytes(symbol), firstModule, flags);
    });
}

} // namespace vireloom
