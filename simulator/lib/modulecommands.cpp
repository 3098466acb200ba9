#include "modulecommands.h"

#include "replytext.h"
#include "valuemodel.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

// The module keeps 15 characters of its name, as the controller's own name field does.
constexpr size_t kMaxModuleName = 15;

} // namespace

ModuleCommands::ModuleCommands(ControllerState &state, const CommandContext &context)
    : m_state(state), m_context(context)
{
}

/*! \brief True for the module command numbers. */
bool ModuleCommands::handles(int command)
{
    switch (command) {
    case 64: case 65: case 72: case 73: case 74: case 76: case 79: case 80: case 83: case 84: case 96: case 97:
        return true;
    default:
        return false;
    }
}

/*! \brief The poll's reads (96, 97, 79): a busy module still answers them, since the poll takes
 *  any group it gets for a configuration, a reading or a name. */
bool ModuleCommands::isPollRead(int command)
{
    return command == 79 || command == 96 || command == 97;
}

/*! \brief Carries out \a request on its module and builds the answer. */
Reply ModuleCommands::handle(const Request &request)
{
    if (request.command() == 80)
        return refreshAll();
    ModuleState *module = m_state.module(request.argument(0));
    if (!module)
        return unknownModule(request.command());
    if (!module->present)
        return Reply::none();
    if (module->isBusy() && !isPollRead(request.command()))
        return Reply::text(ReplyText::notReady());
    switch (request.command()) {
    case 64:
        module->startBusySpell();
        module->restart();
        ValueModel::refresh(*module, m_context.wallTime);
        return Reply::ok();
    case 65:
        module->startBusySpell();
        module->factoryReset();
        ValueModel::refresh(*module, m_context.wallTime);
        return Reply::ok();
    case 72: case 96: return configuration(*module);
    case 73: return writeConfiguration(*module, request);
    case 74: return writeName(*module, request);
    case 76: return writeVariableName(*module, request);
    case 79: return variableNames(*module);
    case 83: case 97: return values(*module);
    case 84: return writeOutputs(*module, request);
    default: return Reply::rejected();
    }
}

// No module by that number: reads that have an error form use it, the poll's reads stay
// unanswered like an absent module, writes are refused.
Reply ModuleCommands::unknownModule(int command) const
{
    switch (command) {
    case 79: return Reply::text(ReplyText::moduleError());
    case 72: case 83: return Reply::text(ReplyText::notReady());
    case 96: case 97: return Reply::none();
    default: return Reply::rejected();
    }
}

Reply ModuleCommands::configuration(const ModuleState &module) const
{
    std::vector<long> numbers(module.config.begin(), module.config.end());
    return Reply::text(ReplyText::decimalGroup(numbers));
}

Reply ModuleCommands::writeConfiguration(ModuleState &module, const Request &request)
{
    const auto &args = request.arguments();
    if (args.size() != 1 + ModuleType::kConfigBytes || !std::all_of(args.begin() + 1, args.end(), Request::isByte))
        return Reply::rejected();
    std::transform(args.begin() + 1, args.end(), module.config.begin(),
                   [](long byte) { return static_cast<uint8_t>(byte); });
    ValueModel::refresh(module, m_context.wallTime);
    return Reply::ok();
}

Reply ModuleCommands::writeName(ModuleState &module, const Request &request)
{
    module.name = request.nameFrom(1).substr(0, kMaxModuleName);
    return Reply::ok();
}

Reply ModuleCommands::writeVariableName(ModuleState &module, const Request &request)
{
    const long point = request.argument(1);
    if (point < 0 || point >= ModuleType::kPoints)
        return Reply::rejected();
    module.names[static_cast<size_t>(point)] = request.nameFrom(2);
    return Reply::ok();
}

// One group per point of the module, an unnamed point as "<>".
Reply ModuleCommands::variableNames(const ModuleState &module) const
{
    std::string text;
    for (int point = 0; point < module.points(); ++point)
        text += ReplyText::group(module.names[static_cast<size_t>(point)]);
    return Reply::text(text.empty() ? ReplyText::nothingReady() : text);
}

Reply ModuleCommands::values(const ModuleState &module) const
{
    std::vector<long> numbers(module.values.begin(), module.values.end());
    return Reply::text(ReplyText::decimalGroup(numbers));
}

// One high/low pair per output, beeper first; fewer pairs than outputs leave the rest, unless
// the network is strict.
Reply ModuleCommands::writeOutputs(ModuleState &module, const Request &request)
{
    const auto &args = request.arguments();
    const size_t bytes = args.size() - 1;
    const size_t pairs = bytes / 2;
    const auto outputs = static_cast<size_t>(module.outputs());
    if (bytes % 2 != 0 || pairs == 0 || pairs > outputs || (m_context.strict && pairs != outputs)
        || !std::all_of(args.begin() + 1, args.end(), Request::isByte))
        return Reply::rejected();
    for (size_t k = 0; k < pairs; ++k)
        module.writeOutput(static_cast<int>(k), static_cast<uint16_t>(args[1 + 2 * k] * 256 + args[2 + 2 * k]));
    return Reply::ok();
}

Reply ModuleCommands::refreshAll()
{
    m_state.refreshInputs(m_context.wallTime);
    for (ModuleState &module : m_state.modules)
        module.startBusySpell();
    return Reply::ok();
}

} // namespace vireloom::sim
