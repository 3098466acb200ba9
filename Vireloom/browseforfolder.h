#pragma once

#include <QString>

class QWidget;

namespace vireloom {

/// \brief The desktop's folder chooser; 1 with the folder in result, 0 (result unchanged) when cancelled.
int BrowseForFolder(const QString& title, QWidget* owner, QString& result);

} // namespace vireloom
