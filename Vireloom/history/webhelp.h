#pragma once

class QWidget;

namespace vireloom {

/// The Help buttons of the graph dialogs: the maker's web help in the browser.
class WebHelp {
public:
    static void Open(QWidget* parent);
};

} // namespace vireloom
