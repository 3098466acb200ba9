#pragma once
// What the controller list window needs of the program: the network manager (the name requests,
// and the records the configuration dialogs open on), the application's controller list, and the
// two configuration dialogs it opens. The wiring fills them; a dialog whose opener is empty keeps
// its button disabled with a tooltip, so making one available is one assignment.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vireloom {

class Moorwarden;

struct SetupNetworkServices {
    Moorwarden* network = nullptr;
    /// The application's controller list, which the window starts from.
    std::function<std::vector<std::string>()> controllerList;
    /// Close: the application's list becomes the window's, and the network manager rebuilds its
    /// records from it.
    std::function<void(const std::vector<std::string>& entries)> replaceControllerList;
    /// The controller configuration dialog on one controller, run modally over \a parent.
    std::function<void(QWidget* parent, const std::string& name, const std::string& addressText)> openController;
    /// The I/O module configuration dialog on one controller, with its record's index.
    std::function<void(QWidget* parent, const std::string& name, const std::string& addressText, int index)>
        openModules;
};

} // namespace vireloom
