/*
 * Turns one line of text into a change to a running controller and one line of answer. apply
 * splits the line, checks the controller number and picks a method by the first word and the word
 * count. That method makes its change in a callback handed to the network's withController, and
 * the callback's result decides between a "bus ..." and an "error: ..." line. plug, add and empty
 * refuse a malformed argument before they reach the controller, while timing leaves the name and
 * the sign of the time to BusTimings::set.
 */
#include "controlcommands.h"

#include "descriptionparser.h"
#include "modulebus.h"
#include "replytext.h"
#include "textfields.h"
#include "valuemodel.h"

#include <vector>

namespace vireloom::sim {

namespace {

// Reads a HID as hexadecimal. Text that is no number, or a number outside 0 to FFFFFFFF, gives no
// value, so the cast to 32 bits cannot cut digits off.
std::optional<uint32_t> hidOf(const std::string &text)
{
    const auto hid = TextFields::number(text, 16);
    if (!hid || *hid < 0 || *hid > 0xFFFFFFFFL)
        return std::nullopt;
    return static_cast<uint32_t>(*hid);
}

// Joins the words from index from on with single blanks: "add 0 5.1 Name 1A2B" split into words,
// with from 2, gives "5.1 Name 1A2B".
std::string rest(const std::vector<std::string> &words, size_t from)
{
    std::string text;
    for (size_t i = from; i < words.size(); ++i)
        text += (text.empty() ? "" : " ") + words[i];
    return text;
}

} // namespace

/*! \brief Carries out one command line; the line that answers it. */
std::string ControlCommands::apply(const std::string &line)
{
    const std::vector<std::string> w = TextFields::words(line);
    if (w.empty())
        return "error: empty command";
    // A missing, unreadable or out-of-range number ends in the same error, so the methods called
    // below may take their index as valid.
    const auto controller = w.size() > 1 ? TextFields::number(w[1]) : std::nullopt;
    if (!controller || *controller < 0 || *controller >= m_network.controllerCount())
        return "error: \"" + line + "\" names no controller";
    const int index = static_cast<int>(*controller);
    // The word count is part of the match: "plug 0" falls through to the unknown-command error, so
    // w[2] exists wherever it is read.
    if ((w[0] == "plug" || w[0] == "unplug") && w.size() == 3)
        return plug(index, w[2], w[0] == "plug");
    if (w[0] == "add" && w.size() >= 5)
        return add(index, rest(w, 2));
    if (w[0] == "empty" && (w.size() == 4 || w.size() == 5))
        return empty(index, w);
    if (w[0] == "timing" && w.size() == 4)
        return timing(index, w[2], w[3]);
    return "error: unknown command \"" + line + "\"";
}

std::string ControlCommands::plug(int controller, const std::string &hidText, bool in)
{
    const auto hid = hidOf(hidText);
    if (!hid)
        return "error: " + hidText + " is no HID";
    const bool found = m_network.withController(controller, [&](ControllerState &state) {
        ModuleBus bus(state);
        return in ? bus.plug(*hid) : bus.unplug(*hid);
    });
    if (!found)
        return "error: controller " + std::to_string(controller) + " has no module " + ReplyText::hid(*hid);
    return "bus " + std::to_string(controller) + (in ? " plugged " : " unplugged ") + ReplyText::hid(*hid);
}

std::string ControlCommands::add(int controller, const std::string &module)
{
    // The parser fills a controller description that lives only for this call. d refers into it,
    // so it has to stay until the answer is built.
    ControllerDescription described;
    std::string error;
    if (!DescriptionParser().setControllerKey(described, "module", module, error))
        return "error: " + error;
    const ModuleDescription &d = described.modules.back();
    ModuleState state(d.type, d.revision, d.name, d.hid, d.version);
    // The module gets its readings at the controller's own wall time before it is moved onto the
    // bus. After the move state is spent, which is why the answer takes the HID from d.
    const bool added = m_network.withController(controller, [&](ControllerState &c) {
        ValueModel::refresh(state, c.wallTime(m_network.clock()));
        return ModuleBus(c).insert(std::move(state), error);
    });
    if (!added)
        return "error: " + error;
    return "bus " + std::to_string(controller) + " added " + ReplyText::hid(d.hid);
}

// "empty I HID COUNT [AFTER]"
std::string ControlCommands::empty(int controller, const std::vector<std::string> &words)
{
    // Without AFTER the value is 0, so the empty groups start with the next request. The numbers
    // are only stored here; moduleInformation in ControllerCommands uses them up.
    const auto hid = hidOf(words[2]);
    const auto count = TextFields::number(words[3]);
    const auto after = words.size() > 4 ? TextFields::number(words[4]) : std::optional<long>(0);
    if (!hid || !count || *count < Faults::kAlways || !after || *after < 0)
        return "error: empty wants a HID, a count (-1: always) and the requests before it";
    const bool found = m_network.withController(controller, [&](ControllerState &state) {
        // The module pointer is used only inside the callback; what leaves it is just whether the
        // module was found.
        ModuleState *module = ModuleBus(state).find(*hid);
        if (module) {
            module->faults.emptyGroup = static_cast<int>(*count);
            module->faults.emptyGroupAfter = static_cast<int>(*after);
        }
        return module != nullptr;
    });
    if (!found)
        return "error: controller " + std::to_string(controller) + " has no module " + ReplyText::hid(*hid);
    return "bus " + std::to_string(controller) + " empty " + ReplyText::hid(*hid) + ' ' + words[3]
         + (words.size() > 4 ? " after " + words[4] : "");
}

std::string ControlCommands::timing(int controller, const std::string &which, const std::string &milliseconds)
{
    // The && keeps *time from being read when the text is no number. That case, an unknown name
    // and a negative time share one error.
    const auto time = TextFields::number(milliseconds);
    const bool set = time && m_network.withController(controller, [&](ControllerState &state) {
        return state.busTimings.set(which, *time);
    });
    if (!set)
        return "error: timing wants rescan, detect or lists and milliseconds";
    return "bus " + std::to_string(controller) + " timing " + which + ' ' + milliseconds;
}

/*! \brief The commands as --help lists them. */
const char *ControlCommands::helpText()
{
    return R"(Commands on standard input, one a line, each answered by a line "bus I ..." or "error: ...":
  plug I HID             plug module HID of controller I (back) in
  unplug I HID           pull module HID out (a registered one stays registered until a rescan)
  add I TYPE.REV NAME HID [VERSION]
                         plug in a module the controller never had (registered by a rescan, 19)
  empty I HID COUNT [AFTER]
                         its group of the module information (17) comes back "<>" COUNT times
                         (-1: always, 0: never), after AFTER requests that had it whole
  timing I rescan|detect|lists MS
                         how long requests 19, 18 and 20 take (a rescan keeps the controller busy)
)";
}

} // namespace vireloom::sim
