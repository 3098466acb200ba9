#pragma once

#include "networkdescription.h"

#include <optional>
#include <string>
#include <string_view>

namespace vireloom::sim {

// Reads the description file: "[network]" and "[controller]" sections of "key = value" lines,
// "#" comments. Each "module =" line opens a module that the following module keys refine.
class DescriptionParser {
public:
    // Relative paths of the description (program.file) are taken from \a baseDirectory.
    explicit DescriptionParser(std::string baseDirectory = {}) : m_baseDirectory(std::move(baseDirectory)) {}

    std::optional<NetworkDescription> parse(std::string_view text, std::string &error);
    // One line of a [controller] section applied to \a controller (the --set flag).
    bool setControllerKey(ControllerDescription &controller, const std::string &key, const std::string &value,
                          std::string &error);

private:
    bool networkKey(const std::string &key, const std::string &value);
    bool controllerKey(ControllerDescription &c, const std::string &key, const std::string &value);
    bool moduleKey(ControllerDescription &c, const std::string &key, const std::string &value);
    bool addModule(ControllerDescription &c, const std::string &value);
    bool programKey(ControllerDescription &c, const std::string &key, const std::string &value);
    bool plantKey(ControllerDescription &c, const std::string &value);
    bool busKey(ControllerDescription &c, const std::string &key, const std::string &value);

    std::string m_baseDirectory;
    NetworkDescription m_network;
    enum class Section { None, Network, Controller } m_section = Section::None;
    std::string m_problem;
};

} // namespace vireloom::sim
