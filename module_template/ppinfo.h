#pragma once

#include "modulepage.h"

class QLineEdit;
class QPlainTextEdit;

namespace vireloom {

/// "Module information": the module's identity and its name, which the next Apply writes.
class PpInfo : public ModulePage {
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 15;

    PpInfo(PSheet& sheet, const PageDescription& description);

    void initPage() override;
    bool apply() override;
    void refresh() override { initPage(); }

    /// \brief The name as the box keeps it: letters, digits, "_" and "-"; others become "_", a last one is cut.
    static QString sanitisedName(const QString& text);

private:
    void onNameEdited(const QString& text);

    QPlainTextEdit* m_identityBox;
    QLineEdit* m_nameBox;
};

}  // namespace vireloom
