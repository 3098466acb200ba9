#pragma once
// A compiler that answers what a test says: any emit result (a download of 16 pages or 17
// without a program of that size), an image filled with one byte, and the variable names.

#include "VireloomCode.h"

#include <algorithm>

namespace vireloom::test {

class ScriptedCompiler : public CodeCompiler {
public:
    int emitResult = 0;
    uint8_t fill = 0;
    QStringList variables;
    QString message = QStringLiteral("compiled");

    int checkSyntax(const QString&, QString& text) override
    {
        text = message;
        return emitResult < 0 ? 1 : 0;
    }
    int getVariables(QStringList& inputs, QStringList& outputs, QStringList& reserved, QStringList& names) override
    {
        inputs.clear();
        outputs.clear();
        reserved.clear();
        names = variables;
        return 1;
    }
    int emitCode(const QString&, QString& text, std::span<uint8_t, 4096> image) override
    {
        text = message;
        std::fill(image.begin(), image.end(), uint8_t{0});
        if (emitResult >= 0)
            std::fill_n(image.begin(), std::min(emitResult + 1, 4096), fill);
        return emitResult;
    }
    int disassemble(QString& listing, std::span<const uint8_t, 4096>, const QStringList&, const QString&) override
    {
        listing.clear();
        return 1;
    }
};

/// Installs a compiler for the life of a scope.
class CompilerInstalled {
public:
    explicit CompilerInstalled(CodeCompiler& compiler) : m_previous(Code_SetCompiler(&compiler)) {}
    ~CompilerInstalled() { Code_SetCompiler(m_previous); }
    CompilerInstalled(const CompilerInstalled&) = delete;
    CompilerInstalled& operator=(const CompilerInstalled&) = delete;

private:
    CodeCompiler* m_previous;
};

} // namespace vireloom::test
