#include "disassembler.h"

#include "decompiler.h"
#include "imagelayout.h"
#include "listingnames.h"
#include "programcompiler.h"
#include "verifier.h"

#include <algorithm>
#include <cstdio>

namespace vireloom::code {

namespace {

constexpr size_t kDumpBytesPerLine = 16;

// Where the image rebuilt from a listing first differs from the one listed.
size_t firstDifference(std::span<const uint8_t> listed, const std::vector<uint8_t> &rebuilt)
{
    // Stops at the end of the shorter image, so a rebuilt image that is empty because compiling
    // failed gives offset 0.
    const auto [a, b] = std::mismatch(listed.begin(), listed.end(), rebuilt.begin(), rebuilt.end());
    return static_cast<size_t>(a - listed.begin());
}

} // namespace

/*! \brief The listing of \a image with \a variableNames, each line followed by \a lineEnd. */
std::string Disassembler::listing(std::span<const uint8_t> image, const std::vector<std::string> &variableNames,
                                  std::string_view lineEnd)
{
    image = image.first(std::min(image.size(), ImageLayout::kMaxImage));
    if (ImageLayout::isEmpty(image))
        return "// empty program" + std::string(lineEnd);
    ImageFault fault;
    const std::optional<VerifiedProgram> program = Verifier::verify(image, fault);
    if (!program)
        return failure(fault, image, lineEnd);
    const ImageHeader &header = program->header();
    // The declarations and the statements must use the same names, so one list serves both.
    const std::vector<std::string> names = ListingNames::forVariables(header, variableNames);
    const std::optional<std::vector<std::string>> statements = Decompiler(*program, names).statements(fault);
    if (!statements)
        return failure(fault, image, lineEnd);
    // Each list keeps the header's order, because Declarations numbers names by position; another
    // order would change the operands and fail the comparison below.
    std::vector<std::string> lines = declarations("input", header.inputs, {});
    for (const auto &part : {declarations("output", header.outputs, {}),
                             declarations("var", names, header.initialValues)})
        lines.insert(lines.end(), part.begin(), part.end());
    if (!lines.empty() && !statements->empty())
        lines.emplace_back();
    lines.insert(lines.end(), statements->begin(), statements->end());
    if (lines.empty())
        lines.emplace_back("// no statements");
    // Whatever the decompiler made of it, the listing stands only if it is this program.
    const Compilation rebuilt = ProgramCompiler::compile(joined(lines, "\n"));
    // The sizes are compared first because this form of std::equal reads as many bytes from the
    // second image as the first one has. A listing that did not compile has an empty image and
    // fails here too.
    if (rebuilt.image.size() != program->image().size()
        || !std::equal(rebuilt.image.begin(), rebuilt.image.end(), program->image().begin()))
        return failure({"the listing does not rebuild the image", firstDifference(program->image(), rebuilt.image)},
                       image, lineEnd);
    return joined(lines, lineEnd);
}

// "input a, b;" in lines of a few names each, so that no listing line grows long.
std::vector<std::string> Disassembler::declarations(const char *keyword, const std::vector<std::string> &names,
                                                    const std::vector<int16_t> &values)
{
    std::vector<std::string> lines;
    for (size_t first = 0; first < names.size(); first += kNamesPerLine) {
        std::string line = keyword;
        for (size_t i = first; i < std::min(names.size(), first + kNamesPerLine); ++i) {
            line += (i == first ? " " : ", ") + names[i];
            // Inputs and outputs pass no values, so the bounds test skips them. Zero is left out
            // because it is the default when declaring: values 5 and 0 give "var a = 5, b;".
            if (i < values.size() && values[i] != 0)
                line += " = " + std::to_string(values[i]);
        }
        lines.push_back(line + ";");
    }
    return lines;
}

std::string Disassembler::failure(const ImageFault &fault, std::span<const uint8_t> image, std::string_view lineEnd)
{
    std::vector<std::string> lines = {"// cannot disassemble: " + fault.reason + " at offset "
                                      + std::to_string(fault.offset)};
    // The search from the back finds the last nonzero byte, and base() points just past it, so
    // trailing zeros are not dumped: 01 00 02 00 00 gives 3.
    const auto used = static_cast<size_t>(std::find_if(image.rbegin(), image.rend(), [](uint8_t b) { return b != 0; })
                                          .base() - image.begin());
    for (size_t row = 0; row < used; row += kDumpBytesPerLine) {
        char address[24];
        // The buffer has room for a 64-bit row number: 3 characters, 16 digits, a space and the
        // terminator make 21.
        std::snprintf(address, sizeof address, "// %04zX ", row);
        std::string line = address;
        for (size_t i = row; i < std::min(used, row + kDumpBytesPerLine); ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, " %02X", image[i]);
            line += byte;
        }
        lines.push_back(line);
    }
    return joined(lines, lineEnd);
}

std::string Disassembler::joined(const std::vector<std::string> &lines, std::string_view lineEnd)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        // Follows the last line as well, so a nonempty listing always finishes with a line end.
        text += lineEnd;
    }
    return text;
}

} // namespace vireloom::code
