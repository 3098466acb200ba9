#include "generatedprogram.h"

#include <QRegularExpression>

namespace vireloom {

namespace {

constexpr qsizetype kFixedTexts = 5; // name, notes, code, "reserved 0", "reserved 1"

QStringList linesOf(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r+\n|\r|\n"));
    return text.split(lineEnd);
}

// Every line of the text a comment of its own, so no line break of a name or a note can end one.
void appendComment(QString& program, const QString& text)
{
    for (const QString& line : linesOf(text)) {
        if (!line.trimmed().isEmpty())
            program += QStringLiteral("// ") + line + QLatin1Char('\n');
    }
}

void appendDeclaration(QString& program, const QString& keyword, const QStringList& names)
{
    if (!names.isEmpty())
        program += keyword + QLatin1Char(' ') + names.join(QStringLiteral(", ")) + QStringLiteral(";\n");
}

} // namespace

std::optional<GeneratedProgram> GeneratedProgram::FromTemplateData(const QStringList& data, const int* counts3)
{
    if (data.size() < kFixedTexts || counts3 == nullptr || counts3[0] < 0 || counts3[1] < 0 || counts3[2] < 0)
        return std::nullopt;
    const qsizetype inputs = counts3[0];
    const qsizetype outputs = counts3[1];
    if (inputs + outputs + counts3[2] > data.size() - kFixedTexts)
        return std::nullopt;
    GeneratedProgram program;
    program.moduleName = data[0];
    program.notes = data[1];
    program.code = data[2];
    program.inputs = data.mid(kFixedTexts, inputs);
    program.outputs = data.mid(kFixedTexts + inputs, outputs);
    return program;
}

QString GeneratedProgram::Text() const
{
    QString program;
    appendComment(program, moduleName);
    appendComment(program, notes);
    appendDeclaration(program, QStringLiteral("input"), inputs);
    appendDeclaration(program, QStringLiteral("output"), outputs);
    for (const QString& line : linesOf(code))
        program += line + QLatin1Char('\n');
    // The code's own last line break leaves an empty piece behind.
    if (program.endsWith(QStringLiteral("\n\n")))
        program.chop(1);
    return program;
}

} // namespace vireloom
