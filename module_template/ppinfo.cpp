#include "ppinfo.h"

#include "core/protocol/latin1.h"
#include "psheet.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vireloom {
namespace {

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

QString identityText(const ModuleIdentity& identity)
{
    // One pass over all six fields, so that a "%1" in a controller's name stays as it is.
    return QStringLiteral("Name\t: %1\nNumber\t: %2\nType\t: %3.%4\nHID\t: %5\nVersion\t: %6")
        .arg(latin1(identity.moduleName), QString::number(identity.moduleNumber),
             QString::number(identity.typeNumber), QString::number(identity.revision),
             QStringLiteral("%1").arg(identity.hid, 8, 16, QLatin1Char('0')).toUpper(), latin1(identity.version));
}

}  // namespace

PpInfo::PpInfo(PSheet& sheet, const PageDescription& description)
    : ModulePage(sheet, description), m_identityBox(new QPlainTextEdit(this)), m_nameBox(new QLineEdit(this))
{
    m_identityBox->setObjectName(QStringLiteral("identityBox"));
    m_identityBox->setReadOnly(true);
    m_nameBox->setObjectName(QStringLiteral("nameBox"));
    m_nameBox->setMaxLength(kMaxNameLength);
    auto* layout = new QFormLayout(this);
    layout->addRow(m_identityBox);
    layout->addRow(QStringLiteral("Name:"), m_nameBox);
    // textEdited, not textChanged: the page rewrites its own box and must not react to that.
    connect(m_nameBox, &QLineEdit::textEdited, this, &PpInfo::onNameEdited);
}

QString PpInfo::sanitisedName(const QString& text)
{
    QString name;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (isNameCharacter(text.at(at)))
            name += text.at(at);
        else if (at + 1 < text.size())
            name += QLatin1Char('_');
    }
    return name;
}

/// \brief Shows the identity and the name, then has the sheet read the module's configuration.
void PpInfo::initPage()
{
    const ModuleIdentity& identity = sheet().session().identity();
    m_identityBox->setPlainText(identityText(identity));
    m_nameBox->setText(latin1(identity.moduleName));
    sheet().postReadConfiguration();
}

void PpInfo::onNameEdited(const QString& text)
{
    if (!text.isEmpty()) {
        const QString name = sanitisedName(text);
        if (name != text) {
            QApplication::beep();
            m_nameBox->setText(name);
            m_nameBox->setCursorPosition(static_cast<int>(name.size()));
        }
    }
    const QByteArray typed = m_nameBox->text().toLatin1();
    sheet().session().setEditedModuleName(std::string(typed.constData(), static_cast<std::size_t>(typed.size())));
    setModified(typed.toStdString() != sheet().session().identity().moduleName);
}

bool PpInfo::apply()
{
    const bool applied = sheet().applyChangesOnce();
    // An empty name is never written; the box shows the name the module keeps.
    const std::string& kept = sheet().session().identity().moduleName;
    if (m_nameBox->text().isEmpty())
        m_nameBox->setText(latin1(kept));
    sheet().session().setEditedModuleName(latin1Bytes(m_nameBox->text()));
    setModified(latin1Bytes(m_nameBox->text()) != kept);
    return sheet().session().type().infoApplyReportsResult ? applied : true;
}

}  // namespace vireloom
