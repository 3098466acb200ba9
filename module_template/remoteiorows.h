#pragma once

#include "modulesnapshot.h"
#include "moduletype.h"

class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace vireloom {

/// A module's block of rows in the Remote I/O list: created on the first call, rewritten on later ones.
class RemoteIoRows {
public:
    enum Column { ModuleColumn, IoColumn, VariableColumn, DataColumn, RemarksColumn };

    /// \brief Draws the module's block; the index of the row after it.
    static int update(const ModuleType& type, const ModuleSnapshot& module, int moduleIndex, QTreeWidget& list);

    /// \brief The first row's remark: the misses from three on, else the connection quality.
    static std::string connectionText(int moduleNumber, int misses, double quality);

private:
    static QString blockKey(const ModuleType& type, const ModuleSnapshot& module, int moduleNumber);
    static int findBlock(const QTreeWidget& list, const QString& key);
    static void createBlock(const ModuleType& type, const ModuleSnapshot& module, const QString& key,
                            QTreeWidget& list);
    static void fillPointRow(QTreeWidgetItem& row, const PointDescription& point, int pointIndex,
                             const ModuleSnapshot& module);
};

}  // namespace vireloom
