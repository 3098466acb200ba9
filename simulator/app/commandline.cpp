/*
 * Turns the program's arguments into a CommandLine, or into one error text. A single pass over the
 * flags stores most values at once but holds back --set, --base and --port, because these change
 * the description and a later --file or --demo would replace it. After the pass the settings are
 * applied, the finished description is checked, and the address and port are laid over it last.
 * The help text is put together here from this file's part and those of the serial board flags and
 * the control commands.
 */
#include "commandline.h"

#include "controlcommands.h"
#include "descriptionparser.h"
#include "programloader.h"
#include "textfields.h"

namespace vireloom::sim {

namespace {

// "INDEX.KEY=VALUE" applied to controller INDEX as a line of its [controller] section.
bool applySetting(NetworkDescription &description, const std::string &setting, std::string &error)
{
    // The first dot and the first equals sign divide the text, so the value may hold more of both.
    // In "0.version=2.10" the dot is at 1 and the equals sign at 9, giving index 0, key "version"
    // and value "2.10".
    const size_t dot = setting.find('.');
    const size_t equals = setting.find('=');
    const auto index = dot == std::string::npos ? std::nullopt : TextFields::number(setting.substr(0, dot));
    // An equals sign before the dot, as in "0=1.5", means there is no key between them; the length
    // passed to substr below would then be negative and wrap round.
    if (!index || equals == std::string::npos || equals < dot) {
        error = "--set wants INDEX.KEY=VALUE, not " + setting;
        return false;
    }
    // The index is signed, so a negative one must be refused before the cast to size_t makes it
    // huge.
    if (*index < 0 || *index >= static_cast<long>(description.controllers.size())) {
        error = "--set " + setting + ": no controller " + std::to_string(*index);
        return false;
    }
    ControllerDescription &controller = description.controllers[static_cast<size_t>(*index)];
    if (DescriptionParser().setControllerKey(controller, setting.substr(dot + 1, equals - dot - 1),
                                             setting.substr(equals + 1), error))
        return true;
    // The text set by setControllerKey is kept and the whole setting put before it, so that the
    // user can tell which of several --set flags failed.
    error = "--set " + setting + ": " + error;
    return false;
}

} // namespace

/*! \brief Reads the flags; nullopt with \a error on a bad one. */
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string> &arguments, std::string &error)
{
    CommandLine line;
    // Fixed ports unless --port 0 turns this on at the end.
    line.options.ephemeralPorts = false;
    std::optional<std::string> base;
    std::optional<long> port;
    std::vector<std::string> settings;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string &flag = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Read ahead for every flag, even those that take no value; only needValue makes the loop
        // step over it.
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        // Called once by each flag that takes a value. It moves i past the value, so the loop does
        // not read it as the next flag, and returns false with an error when the flag was the last
        // argument. A value that itself begins with "--" is taken as a value.
        auto needValue = [&] {
            if (!hasValue)
                error = flag + " needs a value";
            ++i;
            return hasValue;
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag elsewhere still gives an error and not the
            // help text.
            line.help = true;
        } else if (flag == "--demo") {
            // Replaces the whole description, as --file and --controllers do; the last of the
            // three given wins.
            line.description = NetworkDescription::demo();
        } else if (flag == "--file") {
            if (!needValue())
                return std::nullopt;
            auto loaded = NetworkDescription::load(value, error);
            if (!loaded)
                return std::nullopt;
            line.description = std::move(*loaded);
        } else if (flag == "--controllers") {
            // A missing value and one that is not a number both end up as nullopt, so the single
            // check below covers them and its message replaces the one from needValue. The other
            // numeric flags work the same way.
            const auto count = needValue() ? TextFields::number(value) : std::nullopt;
            if (!count || *count < 1 || *count > 32) {
                error = "--controllers wants 1 to 32";
                return std::nullopt;
            }
            line.description = NetworkDescription::generated(static_cast<int>(*count));
        } else if (flag == "--set") {
            if (!needValue())
                return std::nullopt;
            // Kept for later: the controller meant may come from a --file that stands further on
            // in the arguments.
            settings.push_back(value);
        } else if (flag == "--base") {
            if (!needValue())
                return std::nullopt;
            base = value;
        } else if (flag == "--port") {
            port = needValue() ? TextFields::number(value) : std::nullopt;
            // 0 is allowed here and asks for a free port for each controller; --discovery-port
            // below has no such meaning for 0 and starts at 1.
            if (!port || *port < 0 || *port > 65535) {
                error = "--port wants 0 to 65535";
                return std::nullopt;
            }
        } else if (flag == "--discovery-port") {
            const auto p = needValue() ? TextFields::number(value) : std::nullopt;
            if (!p || *p < 1 || *p > 65535) {
                error = "--discovery-port wants 1 to 65535";
                return std::nullopt;
            }
            line.options.discoveryAnswerPort = static_cast<uint16_t>(*p);
        } else if (flag == "--broadcast") {
            line.options.broadcast = true;
        } else if (flag == "--strict") {
            line.options.strict = true;
        } else if (flag == "--silent-unknown") {
            line.options.answerUnknown = false;
        } else if (flag == "--clock-speed") {
            const auto speed = needValue() ? TextFields::number(value) : std::nullopt;
            if (!speed || *speed < 1 || *speed > 3600) {
                error = "--clock-speed wants 1 to 3600";
                return std::nullopt;
            }
            line.clockSpeed = static_cast<int>(*speed);
        } else if (SerialBoardFlags::handles(flag)) {
            // One branch for all flags that SerialBoardFlags claims. The order in the condition
            // matters: needValue must succeed before take is given the value, and each of them
            // sets the error when it fails.
            if (!needValue() || !line.serialBoards.take(flag, value, error))
                return std::nullopt;
        } else if (flag == "--quiet") {
            line.quiet = true;
        } else if (flag == "--clock") {
            const auto epoch = needValue() ? TextFields::number(value) : std::nullopt;
            if (!epoch) {
                error = "--clock wants seconds since 1970";
                return std::nullopt;
            }
            // Any number is accepted, negative ones too, as there is no range check.
            line.manualClockEpoch = *epoch;
        } else {
            error = "unknown flag " + flag + " (see --help)";
            return std::nullopt;
        }
    }
    // In the order given, so a later --set of the same key is applied on top of an earlier one.
    for (const std::string &setting : settings)
        if (!applySetting(line.description, setting, error))
            return std::nullopt;
    // Runs after the settings, so a controller changed by --set is checked in its final form.
    for (const ControllerDescription &controller : line.description.controllers)
        if (!ProgramLoader::check(controller, error))
            return std::nullopt;
    // Board indexes can be compared only now, when the number of controllers is settled.
    if (!line.serialBoards.check(static_cast<int>(line.description.controllers.size()), error))
        return std::nullopt;
    // Only the base changes; an address that a controller has of its own is not touched here. The
    // text is not checked at this point.
    if (base)
        line.description.baseAddress = *base;
    // Wins over the description and over --set: the -1 wipes any port that a controller was given
    // of its own, leaving the network's port for all of them. With --port 0 the network's port is
    // 0 and ephemeralPorts is turned on.
    if (port) {
        line.description.port = static_cast<int>(*port);
        for (ControllerDescription &c : line.description.controllers)
            c.port = -1;
        line.options.ephemeralPorts = *port == 0;
    }
    return line;
}

/*! \brief What --help prints. */
std::string CommandLine::helpText()
{
    // Raw strings, so line breaks and leading blanks are printed just as they stand here. The text
    // is cut in two places to let in the other helpers' parts; each part must end with a line
    // break, or the next one would run on from its last line. The std::string around the serial
    // part is needed, because a literal and a const char pointer cannot be added.
    return R"(vireloom-sim: a simulated greenhouse network of controllers on loopback.

Usage: vireloom-sim [flags]

Without flags it starts the demo greenhouse: three controllers on 127.0.0.2, 127.0.0.3 and
127.0.0.4, port 8448, each with its I/O modules and a program that runs from the start. It
prints one line per controller, "controller INDEX NAME ADDRESS:PORT", then "ready", and serves
until stopped (Ctrl-C, SIGTERM).
Every request received is printed as "INDEX <text>" unless --quiet is given.

Flags:
  --demo                 the demo greenhouse (the default)
  --file PATH            the network described in PATH (format below)
  --controllers N        N plain controllers GH1..GHN, each with a type-1 and a type-4 module
  --set I.KEY=VALUE      one line of controller I's section (from 0), applied after the
                         description, e.g. --set 0.name=North --set 1.password.read=grow
                         --set 2.module="7.0 Doors2 00A70002" --set 0.alarm=1 (repeatable)
  --base ADDRESS         first controller address (default 127.0.0.2; must be in 127.0.0.0/8)
  --port PORT            port of every controller (default 8448; 0: a free port each)
  --discovery-port PORT  port on the requester's address that discovery answers go to (8448)
  --broadcast            also listen on the .255 address of each controller's /24 and let every
                         controller there answer
  --strict               flag (print "STRICT") requests off the catalogue's exact shape
  --silent-unknown       no answer to unknown commands (default "<?>")
  --clock SECONDS        stop the clock at this wall time (seconds since 1970, read as local time)
  --clock-speed N        let the controllers' clocks run N times as fast (records accrue sooner)
  --quiet                do not print the requests
)" + std::string(SerialBoardFlags::helpText()) + R"(  --help                 this text

Description file: lines "key = value", "#" starts a comment. Sections:
  [network]
  base = 127.0.0.2         first controller address; the others follow upward
  port = 8448
  [controller]             one section per controller, in order
  name = GH1               at most 15 characters, no blanks
  address = 127.0.0.9      optional; default: base plus the controller's index
  port = 8448              optional
  hid = 0012ABCD           hexadecimal
  version = 2.10           one word
  security = on            password security (settings block option bit 2)
  password.read = grow     read values; password.write and password.log alike
  alarm = 0                alarm state answered to request 24
  log.interval = 1         0 stop, 1 5 min, 2 10, 3 15, 4 20, 5 30, 6 60, 7 120 min
  log.variables = T1 Rh1   logged variables: names of module points
  log.prefill = 48         records already in the log at start (the ring wraps when they fill it)
  log.area = 400 10000     log start and end in hexadecimal (default 400 10000; start >= 400)
  parameter = setpoint 22  program parameter (name and value), repeatable, in index order; with a
                           program, the starting value of its variable of that name
  program = LINE           one line of the program the controller runs from the start (repeatable,
                           in order), e.g. program = output Fan1;  program = Fan1 = 1;
  program.file = PATH      the program's source from a file (relative to the description file)
  program.image = HEX      the program as an image in hexadecimal bytes, e.g. 5143 0100 0000 00
  plant = T1 Heater 2      while output Heater is on, input T1 warms 2 tenths of a degree a second
                           (negative: cools); off, it drifts back (repeatable)
  module = 1.0 Climate1 00A10001 1.00
                           TYPE.REVISION NAME HID [VERSION], type 1 to 7; one line per module
  names = Horn Fan1 - T1   point names of the module above, outputs first, "-" for none
  present = no             the module above is registered but unplugged
  registered = no          the module above is plugged in but not yet registered (see 19)
  bus.rescan = 500         milliseconds a rescan (19) takes; the controller answers nothing meanwhile
  bus.detect = 0           milliseconds the detected-module list (18) takes
  bus.lists = 0            milliseconds the two HID lists (20) take

)" + std::string(ControlCommands::helpText());
}

} // namespace vireloom::sim
