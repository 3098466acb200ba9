#pragma once

#include "VireloomCode.h"

#include <mutex>

namespace vireloom::code {

// The library's own compiler behind the Code_ calls: the language of ProgramCompiler, with the
// symbol lists of the last compilation kept for Code_GetVariables.
class StandInCompiler : public CodeCompiler {
public:
    int checkSyntax(const QString &text, QString &message) override;
    int getVariables(QStringList &inputs, QStringList &outputs, QStringList &reserved,
                     QStringList &variables) override;
    int emitCode(const QString &text, QString &message, std::span<uint8_t, 4096> image) override;
    int disassemble(QString &listing, std::span<const uint8_t, 4096> image, const QStringList &names,
                    const QString &lineEnd) override;

private:
    struct Lists {
        QStringList inputs;
        QStringList outputs;
        QStringList variables;
    };

    std::mutex m_mutex;
    Lists m_lists;
};

} // namespace vireloom::code
