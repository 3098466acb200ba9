// The Code_ calls: each hands over to the installed compiler.
#include "VireloomCode.h"

#include "standincompiler.h"

#include <atomic>

namespace {

// Built on first use, so a call made during static initialisation still finds it.
vireloom::code::StandInCompiler &standIn()
{
    static vireloom::code::StandInCompiler compiler;
    return compiler;
}

// Holds the current compiler, starting with the built-in one; it is never null.
std::atomic<CodeCompiler *> &installed()
{
    static std::atomic<CodeCompiler *> compiler{&standIn()};
    return compiler;
}

} // namespace

int Code_CheckSyntax(QString text, QString &message)
{
    // The pointer is loaded once per call, so a compiler replaced meanwhile must stay alive until
    // running calls return.
    return installed().load()->checkSyntax(text, message);
}

int Code_GetVariables(QStringList &inputs, QStringList &outputs, QStringList &reserved, QStringList &variables)
{
    return installed().load()->getVariables(inputs, outputs, reserved, variables);
}

// The QObject argument is ignored.
int Code_EmitCode(QString text, QString &message, std::span<uint8_t, 4096> image, QObject *)
{
    return installed().load()->emitCode(text, message, image);
}

int Code_Disassemble(QString &listing, std::span<const uint8_t, 4096> image, const QStringList &names,
                     const QString &lineEnd)
{
    return installed().load()->disassemble(listing, image, names, lineEnd);
}

// Returns the previous compiler so that the caller can restore it; null reinstates the built-in
// one. Nothing is deleted here.
CodeCompiler *Code_SetCompiler(CodeCompiler *compiler)
{
    return installed().exchange(compiler ? compiler : &standIn());
}
