#include "dlgchangeoutputs.h"

#include "modulesession.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vireloom {

DlgChangeOutputs::DlgChangeOutputs(ModuleSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("changeOutputsDialog"));
    const std::string& name = session.identity().moduleName;
    setWindowTitle(QStringLiteral("Vireloom Change outputs (%1)")
                       .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

}  // namespace vireloom
