#pragma once

#include <QLabel>

#include <string>

namespace vireloom {

/// \brief The title line of a dialog on one controller: "Controller "NAME"  at IP address ADDRESS",
/// the controller's bytes shown as plain text.
class ControllerTitleLabel : public QLabel {
    Q_OBJECT

public:
    ControllerTitleLabel(const std::string& name, const std::string& addressText, QWidget* parent);
};

} // namespace vireloom
