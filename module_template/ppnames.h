#pragma once

#include "modulepage.h"
#include "modulerequests.h"

#include <vector>

class QLineEdit;

namespace vireloom {

/// "Names": the variable name of every point. Read from the module when first shown; Apply
/// writes the names that changed, unless two of them are the same.
class PpNames : public ModulePage {
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 15;

    PpNames(PSheet& sheet, const PageDescription& description);

    void initPage() override;
    bool apply() override;
    void refresh() override { initPage(); }
    bool clearedByApplyChanges() const override { return false; }

    /// \brief The names as they would be written: one per point, empty for points the revision lacks.
    VariableNames names() const;
    /// \brief Makes a name acceptable to the controller program; true when it was a number.
    static bool validateName(QString& name);

private:
    QString label(int point) const;
    bool pointPresent(int point) const;
    void onNameEdited();

    std::vector<QLineEdit*> m_boxes;
};

}  // namespace vireloom
