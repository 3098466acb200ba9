/*
 * Turns the text of a network description into a NetworkDescription, one line at a time. The parse
 * loop strips comments and blanks, lets section headers set the current section, and hands each
 * key and value to the handler for that section, where controller keys go on to narrower handlers
 * by name or prefix. Handlers return false for a line they reject, with the reason in the shared
 * m_problem, and parse puts the line number in front. The network and the section are members that
 * parse does not reset, so one object serves one description.
 */
#include "descriptionparser.h"

#include "programloader.h"
#include "textfields.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace vireloom::sim {

namespace {

// The carriage return counts as a blank, so lines that end in CR LF parse like plain ones.
std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // This cannot be npos, because a non-blank character was found above.
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The match is exact and case-sensitive; nullopt lets the caller tell a bad word from a plain
// "off".
std::optional<bool> flag(const std::string &text)
{
    if (text == "on" || text == "yes" || text == "1")
        return true;
    if (text == "off" || text == "no" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace

/*! \brief The network described by \a text; nullopt with \a error naming the line otherwise. */
std::optional<NetworkDescription> DescriptionParser::parse(std::string_view text, std::string &error)
{
    std::istringstream lines{std::string(text)};
    int lineNumber = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line. The cut comes before the
        // split at '=', so no value can contain a '#'.
        const std::string line = trimmed(raw.substr(0, raw.find('#')));
        bool good = true;
        if (line.empty()) {
            // Skipped lines have been counted already, which keeps the numbers in errors equal to
            // those of the text.
            continue;
        } else if (line == "[network]") {
            m_section = Section::Network;
        } else if (line == "[controller]") {
            m_section = Section::Controller;
            // Added together with the section change, so back() below has a controller whenever
            // the section is Controller.
            m_network.controllers.emplace_back();
        } else if (const size_t equals = line.find('='); equals != std::string::npos) {
            // Only the first '=' splits the line: "name = a=b" gives the key "name" and the value
            // "a=b".
            const std::string key = trimmed(line.substr(0, equals));
            const std::string value = trimmed(line.substr(equals + 1));
            // Set before the handler runs, as a default that handlers with a more precise reason
            // overwrite.
            m_problem = "unknown key or bad value: \"" + key + "\"";
            good = m_section == Section::Network ? networkKey(key, value)
                 : m_section == Section::Controller ? controllerKey(m_network.controllers.back(), key, value)
                                                     : false;
        } else {
            m_problem = "expected \"key = value\" or a section";
            good = false;
        }
        if (!good) {
            error = "line " + std::to_string(lineNumber) + ": " + m_problem;
            return std::nullopt;
        }
    }
    // Checked only after the last line, since a controller's keys may come in any order and are
    // complete only now. These errors get no line number here.
    for (const ControllerDescription &controller : m_network.controllers)
        if (!ProgramLoader::check(controller, error))
            return std::nullopt;
    return m_network;
}

bool DescriptionParser::networkKey(const std::string &key, const std::string &value)
{
    if (key == "base") {
        m_network.baseAddress = value;
        return true;
    }
    if (key == "port") {
        const auto port = TextFields::number(value);
        // The -1 of an unreadable number never reaches the caller, because the return below fails
        // the whole parse. The range is tested on the number before narrowing.
        m_network.port = port ? static_cast<int>(*port) : -1;
        return port && *port >= 0 && *port <= 65535;
    }
    return false;
}

/*! \brief Applies \a key = \a value to \a controller; false with \a error when it does not fit. */
bool DescriptionParser::setControllerKey(ControllerDescription &controller, const std::string &key,
                                         const std::string &value, std::string &error)
{
    // There is no line to number here, so the message goes out bare. Unlike parse, this does not
    // run ProgramLoader::check afterwards.
    m_problem = "unknown key or bad value: \"" + key + "\"";
    if (controllerKey(controller, key, value))
        return true;
    error = m_problem;
    return false;
}

bool DescriptionParser::controllerKey(ControllerDescription &c, const std::string &key, const std::string &value)
{
    if (key == "names" || key == "present" || key == "registered")
        return moduleKey(c, key, value);
    if (key == "module")
        return addModule(c, value);
    // Takes every key with this prefix, so a misspelt one such as "program.fil" is turned down in
    // programKey.
    if (key.starts_with("program"))
        return programKey(c, key, value);
    if (key == "plant")
        return plantKey(c, value);
    if (key.starts_with("bus."))
        return busKey(c, key, value);
    if (key == "name") { c.name = value; return true; }
    if (key == "address") { c.address = value; return true; }
    if (key == "version") { c.version = value; return true; }
    if (key == "password.read") { c.passwords[0] = value; return true; }
    if (key == "password.write") { c.passwords[1] = value; return true; }
    if (key == "password.log") { c.passwords[2] = value; return true; }
    if (key == "log.variables") { c.loggedNames = TextFields::words(value); return true; }
    if (key == "security") {
        const auto on = flag(value);
        c.security = on.value_or(false);
        return on.has_value();
    }
    if (key == "hid") {
        const auto hid = TextFields::number(value, 16);
        c.hid = static_cast<uint32_t>(hid.value_or(0));
        return hid.has_value();
    }
    if (key == "parameter") {
        const auto parts = TextFields::words(value);
        const auto v = parts.size() == 2 ? TextFields::number(parts[1]) : std::nullopt;
        if (v)
            c.parameters.emplace_back(parts[0], static_cast<int>(*v));
        return v.has_value();
    }
    if (key == "log.area") {
        // Both addresses are hexadecimal and the end is exclusive: "400 10000" gives 1024 and
        // 65536, the largest area accepted. An end below the start makes the difference negative
        // and fails the same test.
        const auto parts = TextFields::words(value);
        const auto start = parts.size() == 2 ? TextFields::number(parts[0], 16) : std::nullopt;
        const auto end = parts.size() == 2 ? TextFields::number(parts[1], 16) : std::nullopt;
        // The area stays clear of the settings block in page 0 and holds at least one record.
        if (!start || !end || *start < 0x400 || *end > 0x10000 || *end - *start < 64)
            return false;
        c.logStart = static_cast<int>(*start);
        c.logEnd = static_cast<int>(*end);
        return true;
    }
    // An unknown key leaves the target null, which makes the return below false even when the
    // value is a good number.
    int *target = key == "port" ? &c.port : key == "alarm" ? &c.alarm : key == "log.interval" ? &c.logInterval
                : key == "log.prefill" ? &c.prefillRecords : nullptr;
    const auto v = TextFields::number(value);
    if (target && v)
        *target = static_cast<int>(*v);
    return target && v;
}

bool DescriptionParser::moduleKey(ControllerDescription &c, const std::string &key, const std::string &value)
{
    auto &modules = c.modules;
    if (modules.empty()) {
        m_problem = "\"" + key + "\" before any \"module =\"";
        return false;
    }
    // Module keys always refine the module opened last, so they must follow their own "module ="
    // line.
    ModuleDescription &m = modules.back();
    if (key == "names") {
        m.pointNames = TextFields::words(value);
        // A "-" holds the place of a point without a name, so later names keep their positions: "A
        // - B" leaves the second name empty.
        for (std::string &name : m.pointNames)
            if (name == "-")
                name.clear();
        return true;
    }
    const auto on = flag(value);
    if (key == "present" && on)
        m.present = *on;
    else if (key == "registered" && on)
        m.registered = *on;
    return on.has_value() && (key == "present" || key == "registered");
}

// "program = LINE" adds one source line; "program.file = PATH" reads the source from a file;
// "program.image = HEX" gives the image as hexadecimal bytes (blanks between them allowed).
bool DescriptionParser::programKey(ControllerDescription &c, const std::string &key, const std::string &value)
{
    if (key == "program") {
        // Source lines and files append to the same text in the order they appear. A line that
        // came through parse has lost its indentation and anything from a '#' on; text from a file
        // is taken as it is.
        c.programSource += value + "\n";
        return true;
    }
    if (key == "program.file") {
        // With an empty base directory a relative path is left as it is, and so resolves against
        // the process's working directory.
        const bool relative = !value.starts_with('/') && !m_baseDirectory.empty();
        const std::string path = relative ? m_baseDirectory + "/" + value : value;
        std::ifstream file(path);
        m_problem = "cannot read the program file " + path;
        if (!file)
            return false;
        std::ostringstream text;
        text << file.rdbuf();
        c.programSource += text.str();
        return true;
    }
    if (key != "program.image")
        return false;
    std::string digits;
    for (char ch : value)
        if (ch != ' ' && ch != '\t')
            digits += ch;
    m_problem = "program.image wants hexadecimal bytes";
    // A later image replaces an earlier one, whereas program source accumulates.
    c.programImage.clear();
    // Takes two digits at a time, so "01 FF" becomes the bytes 1 and 255. A lone last digit is
    // left out of the loop, and the odd count then fails at the return.
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const auto byte = TextFields::number(std::string_view(digits).substr(i, 2), 16);
        if (!byte)
            return false;
        c.programImage.push_back(static_cast<uint8_t>(*byte));
    }
    return digits.size() % 2 == 0 && !digits.empty();
}

// "plant = INPUT OUTPUT [TENTHS]": the output moves the input's temperature while it is on.
bool DescriptionParser::plantKey(ControllerDescription &c, const std::string &value)
{
    m_problem = "plant wants \"INPUT OUTPUT [TENTHS]\"";
    const auto parts = TextFields::words(value);
    // The default of 2 also stands in for wrong word counts, which the size test below rejects.
    const auto tenths = parts.size() == 3 ? TextFields::number(parts[2]) : std::optional<long>(2);
    if (parts.size() < 2 || parts.size() > 3 || !tenths || *tenths < -100 || *tenths > 100)
        return false;
    c.plant.push_back({parts[0], parts[1], static_cast<int>(*tenths), 0});
    return true;
}

// "TYPE.REVISION NAME HID [VERSION]"
bool DescriptionParser::addModule(ControllerDescription &c, const std::string &value)
{
    m_problem = "module wants \"TYPE.REVISION NAME HID [VERSION]\"";
    const auto parts = TextFields::words(value);
    if (parts.size() < 3 || parts.size() > 4)
        return false;
    // "3.2" gives type 3 and revision 2. Without a dot, substr takes the whole word as the type
    // and the revision is 0.
    const size_t dot = parts[0].find('.');
    const auto type = TextFields::number(parts[0].substr(0, dot));
    const auto revision = dot == std::string::npos ? std::optional<long>(0) : TextFields::number(parts[0].substr(dot + 1));
    const auto hid = TextFields::number(parts[2], 16);
    if (!type || !revision || !hid || *type < 1 || *type > 7)
        return false;
    ModuleDescription m;
    m.type = static_cast<int>(*type);
    m.revision = static_cast<int>(*revision);
    m.name = parts[1];
    m.hid = static_cast<uint32_t>(*hid);
    // Without a fourth word the module keeps the default version of ModuleDescription.
    if (parts.size() == 4)
        m.version = parts[3];
    c.modules.push_back(std::move(m));
    return true;
}

// bus.rescan, bus.detect, bus.lists: milliseconds.
bool DescriptionParser::busKey(ControllerDescription &c, const std::string &key, const std::string &value)
{
    m_problem = key + " wants milliseconds";
    const auto milliseconds = TextFields::number(value);
    // Dropping the four characters of "bus." leaves the bare name, so "bus.rescan" is set as
    // "rescan". The caller has checked the prefix, and set has the last word on name and value.
    return milliseconds && c.busTimings.set(key.substr(4), *milliseconds);
}

} // namespace vireloom::sim
