#pragma once
// The program a template hands back, as the editor's language writes it: the module's name and
// notes as comments, the declarations of its inputs and outputs, then the template's code.

#include <QString>
#include <QStringList>

#include <optional>

namespace vireloom {

struct GeneratedProgram {
    QString moduleName;
    QString notes;
    QString code;
    QStringList inputs;
    QStringList outputs;

    /// \brief Reads a template's GetData answer: name, notes, code, two reserved texts, then the
    /// inputs, outputs and third list by \a counts3; nothing when the counts do not fit the texts.
    static std::optional<GeneratedProgram> FromTemplateData(const QStringList& data, const int* counts3);

    /// \brief The program text, lines ended by LF.
    QString Text() const;
};

} // namespace vireloom
