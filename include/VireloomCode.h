#pragma once
// The controller-program compiler: syntax check, symbol lists, code emission and disassembly of
// the programs the controllers run. Code images are 4096 bytes: 16 pages of 256.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

#if defined(VIRELOOMCODE_LIBRARY)
#define VIRELOOMCODE_API __attribute__((visibility("default")))
#else
#define VIRELOOMCODE_API
#endif

class QObject;

// 0 when the program is free of errors, the number of errors otherwise; the message is what the
// user is shown in both cases.
VIRELOOMCODE_API int Code_CheckSyntax(QString text, QString& message);

// The symbol lists of the program last passed to Code_CheckSyntax or Code_EmitCode: the symbols
// read from and written to I/O-module variables, a third list kept empty (reserved), and the
// program's own variables in index order. Empty after a program that did not compile. Returns 1.
VIRELOOMCODE_API int Code_GetVariables(QStringList& inputs, QStringList& outputs, QStringList& reserved,
                                       QStringList& variables);

// Compiles text into image (zeroed first). r >= 0: the image holds the program, r + 1 bytes long,
// so (r / 256) + 1 pages are to be sent; r < 0: not compiled, the message says why. The window is
// the caller's; the compiler shows nothing.
VIRELOOMCODE_API int Code_EmitCode(QString text, QString& message, std::span<uint8_t, 4096> image, QObject* window);

// The listing of an image read from a controller with its variable names, each line followed by
// lineEnd; an image that cannot be listed gives a "// cannot disassemble" comment and a dump.
// Returns 1 for a listing, 0 for that comment.
VIRELOOMCODE_API int Code_Disassemble(QString& listing, std::span<const uint8_t, 4096> image, const QStringList& names,
                                      const QString& lineEnd);

// What the four calls above delegate to. Tests install a compiler of their own to make any
// result (a download of 16 pages, or 17) without a program of that size.
class VIRELOOMCODE_API CodeCompiler {
public:
    virtual ~CodeCompiler() = default;
    virtual int checkSyntax(const QString& text, QString& message) = 0;
    virtual int getVariables(QStringList& inputs, QStringList& outputs, QStringList& reserved,
                             QStringList& variables) = 0;
    virtual int emitCode(const QString& text, QString& message, std::span<uint8_t, 4096> image) = 0;
    virtual int disassemble(QString& listing, std::span<const uint8_t, 4096> image, const QStringList& names,
                            const QString& lineEnd) = 0;
};

// Installs compiler (null: the library's own) and returns the one it replaces.
VIRELOOMCODE_API CodeCompiler* Code_SetCompiler(CodeCompiler* compiler);
