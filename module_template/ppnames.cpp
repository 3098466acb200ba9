/*
 * Lets the user edit the variable names of a module's points, one box per point, and writes the
 * changed ones through the session. Opening the page reads the names from the module; each edit
 * then checks the boxes of all present points and corrects them in place. Apply collects the
 * boxes, refuses duplicates and hands the rest to the session. Box index and point number are the
 * same throughout.
 */
#include "ppnames.h"

#include "core/protocol/latin1.h"
#include "psheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

namespace vireloom {
namespace {

constexpr std::string_view kConstantMessage = "Variable names cannot be decimal or hexadecimal constants!";
constexpr int kColumns = 2;

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

// One leading minus is allowed: "12" and "-12" are decimal, while "-", an empty name and "1a" are
// not.
bool readsAsDecimal(const QString& name)
{
    const qsizetype start = name.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start == name.size())
        return false;
    for (qsizetype at = start; at < name.size(); ++at)
        if (!name.at(at).isDigit())
            return false;
    return true;
}

// The hexadecimal conversion of the C library, taken whole; an empty text counts too.
bool readsAsHexadecimal(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QByteArray bytes = text.toLatin1();
    char* end = nullptr;
    std::strtoul(bytes.constData(), &end, 16);
    // Both tests are needed: end stays at the start when nothing was converted, and stops at the
    // first foreign character otherwise. "1F" passes, "1G" does not.
    return end != bytes.constData() && *end == '\0';
}

// Only zeros, or nothing, may stand before the x: "0x1F", "x1F" and a bare "0x" count as
// constants, "1x2" and "box" do not.
bool readsAsHexadecimalConstant(const QString& name)
{
    qsizetype x = name.indexOf(QLatin1Char('x'));
    if (x < 0)
        x = name.indexOf(QLatin1Char('X'));
    if (x < 0)
        return false;
    for (qsizetype at = 0; at < x; ++at)
        if (name.at(at) != QLatin1Char('0'))
            return false;
    return readsAsHexadecimal(name.mid(x + 1));
}

// A name already at full length has its first character overwritten, as a longer one would not fit
// the box; a shorter one gains a character. The name must not be empty.
void markAsName(QString& name, qsizetype length)
{
    if (length > PpNames::kMaxNameLength - 1)
        name[0] = QLatin1Char('_');
    else
        name.prepend(QLatin1Char('_'));
}

}  // namespace

PpNames::PpNames(PSheet& sheet, const PageDescription& description) : ModulePage(sheet, description)
{
    auto* grid = new QGridLayout(this);
    const ModuleType& type = sheet.session().type();
    for (int point = 0; point < type.points.size(); ++point) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("name%1").arg(point));
        box->setMaxLength(kMaxNameLength);
        auto* caption = new QLabel(label(point), this);
        caption->setTextFormat(Qt::PlainText);
        // Each point takes a caption cell and a box cell: point 5 lands in row 2, with its caption
        // in column 2 and its box in column 3.
        grid->addWidget(caption, point / kColumns, (point % kColumns) * 2);
        grid->addWidget(box, point / kColumns, (point % kColumns) * 2 + 1);
        // textEdited, not textChanged: the page rewrites its own boxes and must not react to that.
        connect(box, &QLineEdit::textEdited, this, &PpNames::onNameEdited);
        m_boxes.push_back(box);
    }
}

QString PpNames::label(int point) const
{
    const ModuleType& type = sheet().session().type();
    const PointDescription& description = type.points[point];
    if (description.kind == PointKind::Beeper)
        return QStringLiteral("Alarm :");
    if (description.kind == PointKind::Analog)
        return latin1(type.namesPageAnalogLabel);
    return latin1(description.name) + QStringLiteral(" :");
}

bool PpNames::pointPresent(int point) const
{
    const ModuleSession& session = sheet().session();
    return session.type().pointExists(point, session.identity().revision);
}

/// \brief Reads the names from the module and shows them; missing points are marked.
void PpNames::initPage()
{
    ModuleSession& session = sheet().session();
    // The result is not needed here: readNames() warns by itself, and the boxes then show the
    // names the session holds.
    session.readNames();
    for (int point = 0; point < static_cast<int>(m_boxes.size()); ++point) {
        QLineEdit* box = m_boxes[static_cast<std::size_t>(point)];
        const bool present = pointPresent(point);
        box->setEnabled(present);
        box->setText(present ? latin1(session.variableNames()[static_cast<std::size_t>(point)])
                             : QStringLiteral("[not available]"));
    }
    setModified(false);
}

// Returns true only when the name was a constant; replaced characters alone do not count. "12"
// becomes "_12" and "0x1F" becomes "_0x1F".
bool PpNames::validateName(QString& name)
{
    for (QChar& c : name)
        if (!isNameCharacter(c))
            c = QLatin1Char('_');
    const qsizetype length = name.size();
    bool constant = false;
    if (readsAsDecimal(name)) {
        markAsName(name, length);
        constant = true;
    }
    // A name just marked as decimal cannot match here, since it holds no x, so at most one mark is
    // added.
    if (readsAsHexadecimalConstant(name)) {
        markAsName(name, length);
        constant = true;
    }
    return constant;
}

void PpNames::onNameEdited()
{
    for (int point = 0; point < static_cast<int>(m_boxes.size()); ++point) {
        if (!pointPresent(point))
            continue;
        QLineEdit* box = m_boxes[static_cast<std::size_t>(point)];
        QString name = box->text();
        if (name.isEmpty())
            continue;
        if (validateName(name))
            sheet().session().prompts().warn(kConstantMessage, "Vireloom");
        if (name != box->text()) {
            // Read before setText, which moves the cursor to the end and would disturb typing in
            // the middle of a name.
            const int cursor = box->cursorPosition();
            box->setText(name.left(kMaxNameLength));
            box->setCursorPosition(cursor);
        }
    }
    setModified(true);
}

// Missing points stay empty, which keeps their "[not available]" text out of the duplicate test
// and away from the module.
VariableNames PpNames::names() const
{
    VariableNames names;
    for (int point = 0; point < static_cast<int>(m_boxes.size()); ++point)
        if (pointPresent(point))
            names[static_cast<std::size_t>(point)] =
                latin1Bytes(m_boxes[static_cast<std::size_t>(point)]->text());
    return names;
}

bool PpNames::apply()
{
    const VariableNames wanted = names();
    for (std::size_t later = 1; later < wanted.size(); ++later) {
        if (wanted[later].empty())
            continue;
        // Comparing only with earlier points meets each pair once. If points 2 and 5 share a name,
        // it is found at later = 5 and nothing is written.
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (wanted[earlier] == wanted[later]) {
                sheet().session().prompts().warn(
                    "Duplicate names are not allowed!\r\n\r\n\"" + wanted[later] + "\" is duplicated.",
                    "Vireloom : error");
                return false;
            }
    }
    // A refused write leaves the page marked, so that the next Apply tries again.
    if (sheet().session().writeNames(wanted, true) != 0)
        setModified(false);
    return true;
}

}  // namespace vireloom
