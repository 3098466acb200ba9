/*
 * Runs the compiler's stages in order: parse, encode the header, generate code, join the two. The
 * parser and the generator write to the same error list, and a failure in either returns before
 * the image and symbol lists are filled in.
 */
#include "programcompiler.h"

#include "codegenerator.h"
#include "declarations.h"
#include "imagelayout.h"
#include "parser.h"

namespace vireloom::code {

/*! \brief Compiles \a source. */
Compilation ProgramCompiler::compile(std::string_view source)
{
    Compilation result;
    Declarations declarations;
    SyntaxTree tree;
    Parser(source, declarations, tree, result.errors).parseProgram();
    if (!result.succeeded())
        return result;
    ImageHeader header;
    header.inputs = declarations.inputs();
    header.outputs = declarations.outputs();
    header.initialValues = declarations.initialValues();
    // At most 64 names of 16 bytes and 128 values: the header always leaves room for code.
    std::vector<uint8_t> image = ImageLayout::encodeHeader(header);
    // The generator's budget is what the header leaves of kMaxImage, so header and code together
    // stay within the limit.
    const std::vector<uint8_t> code =
        CodeGenerator(tree, result.errors).generate(ImageLayout::kMaxImage - image.size());
    if (!result.succeeded())
        return result;
    image.insert(image.end(), code.begin(), code.end());
    result.image = std::move(image);
    result.inputs = declarations.inputs();
    result.outputs = declarations.outputs();
    result.variables = declarations.variables();
    return result;
}

} // namespace vireloom::code
