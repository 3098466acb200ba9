#pragma once

#include <QDialog>

namespace vireloom {

/// \brief The about box: product name, version and the maker's web address as a link.
class DlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit DlgAbout(QWidget* parent = nullptr);
};

} // namespace vireloom
