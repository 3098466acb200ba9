#include "standincompiler.h"

#include "disassembler.h"
#include "programcompiler.h"

#include <algorithm>

namespace vireloom::code {

namespace {

// The source is ASCII: any other character stays a byte above 127, which the compiler refuses.
std::string sourceBytes(const QString &text)
{
    // toStdString gives UTF-8, so one accented letter arrives as two bytes above 127.
    return text.toStdString();
}

QStringList listOf(const std::vector<std::string> &names)
{
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return list;
}

// Names come from the controller as bytes: Latin-1 keeps each one.
std::vector<std::string> bytesOf(const QStringList &names)
{
    std::vector<std::string> bytes;
    for (const QString &name : names)
        bytes.push_back(name.toLatin1().toStdString());
    return bytes;
}

} // namespace

int StandInCompiler::checkSyntax(const QString &text, QString &message)
{
    const Compilation result = ProgramCompiler::compile(sourceBytes(text));
    message = QString::fromStdString(result.message());
    {
        std::lock_guard lock(m_mutex);
        m_lists = {listOf(result.inputs), listOf(result.outputs), listOf(result.variables)};
    }
    // The result is the number of errors, so 0 means the text compiled without any.
    return static_cast<int>(result.errors.size());
}

int StandInCompiler::getVariables(QStringList &inputs, QStringList &outputs, QStringList &reserved,
                                  QStringList &variables)
{
    std::lock_guard lock(m_mutex);
    inputs = m_lists.inputs;
    outputs = m_lists.outputs;
    // This compiler reports no reserved names; clearing removes whatever the caller's list held.
    reserved.clear();
    variables = m_lists.variables;
    return 1;
}

int StandInCompiler::emitCode(const QString &text, QString &message, std::span<uint8_t, 4096> image)
{
    // Done before compiling, so a failure leaves all zeros instead of an older program, and a
    // success is padded with zeros.
    std::fill(image.begin(), image.end(), uint8_t{0});
    const Compilation result = ProgramCompiler::compile(sourceBytes(text));
    message = QString::fromStdString(result.message());
    {
        std::lock_guard lock(m_mutex);
        m_lists = {listOf(result.inputs), listOf(result.outputs), listOf(result.variables)};
    }
    if (!result.succeeded())
        return -1;
    std::copy(result.image.begin(), result.image.end(), image.begin());
    // The index of the last byte, not the size: a 40-byte image returns 39.
    return static_cast<int>(result.image.size()) - 1;
}

int StandInCompiler::disassemble(QString &listing, std::span<const uint8_t, 4096> image, const QStringList &names,
                                 const QString &lineEnd)
{
    const std::string text = Disassembler::listing(image, bytesOf(names), lineEnd.toStdString());
    listing = QString::fromStdString(text);
    // Failure is recognised only by this opening text, so it must match the wording of
    // Disassembler. The listing is handed back either way.
    return text.starts_with("// cannot disassemble") ? 0 : 1;
}

} // namespace vireloom::code
