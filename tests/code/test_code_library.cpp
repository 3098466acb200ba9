// The Code_ calls as the program makes them: Qt strings in and out, a 4096-byte image, the
// symbol lists of the last compilation, and the seam that lets tests stand in for the compiler.
#include "VireloomCode.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

// The function has to be in the namespace of QString, since googletest finds it by the type of its
// argument. The macros open that namespace when Qt is built with one.
QT_BEGIN_NAMESPACE
// Failures show the text, not its code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QString kProgram = QStringLiteral(
    "input AirTemp;\r\noutput Heater;\r\nvar setpoint = 22, band = 2;\r\n"
    "if (AirTemp < setpoint - band) Heater = 1; else if (AirTemp > setpoint) Heater = 0;\r\n");

TEST(CodeLibrary, CheckEmitAndListsDescribeTheLastProgram)
{
    QString message;
    EXPECT_EQ(Code_CheckSyntax(kProgram, message), 0);
    EXPECT_EQ(message, QStringLiteral("Syntax check passed: 1 inputs, 1 outputs, 2 variables, 58 bytes."));
    // The entry in reserved is there to show that the call clears a list it has nothing for.
    QStringList inputs, outputs, reserved = {QStringLiteral("stale")}, variables;
    // The lists come from the last compilation, which the library remembers, so the order of calls
    // counts.
    EXPECT_EQ(Code_GetVariables(inputs, outputs, reserved, variables), 1);
    EXPECT_EQ(inputs, QStringList{QStringLiteral("AirTemp")});
    EXPECT_EQ(outputs, QStringList{QStringLiteral("Heater")});
    EXPECT_TRUE(reserved.isEmpty());
    EXPECT_EQ(variables, (QStringList{QStringLiteral("setpoint"), QStringLiteral("band")}));

    std::array<uint8_t, 4096> image;
    // A pattern other than zero, so that the check below proves the rest of the image was cleared.
    image.fill(0xEE);
    // The program takes 16 bytes: 6 of header, 4 for the name, 5 for the assignment and 1 for END.
    // The result 15 is the index of that last byte, not the size.
    EXPECT_EQ(Code_EmitCode(QStringLiteral("output fan;\nfan = 1;"), message, image, nullptr), 15);
    EXPECT_EQ(image[0], 0x51);
    EXPECT_EQ(image[15], 0x00);
    EXPECT_TRUE(std::all_of(image.begin() + 16, image.end(), [](uint8_t b) { return b == 0; }));
    Code_GetVariables(inputs, outputs, reserved, variables);
    EXPECT_TRUE(inputs.isEmpty());
    EXPECT_EQ(outputs, QStringList{QStringLiteral("fan")});
    EXPECT_TRUE(variables.isEmpty());

    // Two errors give -1 here, while the syntax check at the end of this test returns their
    // number. The image is cleared, so nothing of the previous program is left in it.
    EXPECT_EQ(Code_EmitCode(QStringLiteral("fan = 1;\nvar x;\nx = y;"), message, image, nullptr), -1);
    EXPECT_EQ(message, QStringLiteral("Line 1: \"fan\" is not declared\nLine 3: \"y\" is not declared"));
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](uint8_t b) { return b == 0; }));
    // A failed compilation replaces the lists too: fan from the previous program is gone.
    Code_GetVariables(inputs, outputs, reserved, variables);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(Code_CheckSyntax(QStringLiteral("var a;\nb = 1;\nc = 2;"), message), 2);
}

TEST(CodeLibrary, TextThatIsNotAsciiIsAnError)
{
    QString message;
    EXPECT_EQ(Code_CheckSyntax(QStringLiteral("var temp\u00E9rature;"), message), 1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Line 1: "))) << message.toStdString();
}

TEST(CodeLibrary, TheListingUsesTheGivenLineEndAndTheControllersNames)
{
    std::array<uint8_t, 4096> image{};
    QString message;
    ASSERT_GT(Code_EmitCode(kProgram, message, image, nullptr), 0);
    QString listing;
    // These take the places of setpoint and band by position, as the image has no variable names.
    const QStringList names = {QStringLiteral("set"), QStringLiteral("width")};
    EXPECT_EQ(Code_Disassemble(listing, image, names, QStringLiteral("\r\n")), 1);
    EXPECT_EQ(listing, QStringLiteral("input AirTemp;\r\noutput Heater;\r\nvar set = 22, width = 2;\r\n\r\n"
                                      "if (AirTemp < set - width) {\r\n    Heater = 1;\r\n"
                                      "} else if (AirTemp > set) {\r\n    Heater = 0;\r\n}\r\n"));
    // The code starts at 25, so byte 30 is the index in the load of the second variable. 0xFE
    // points far beyond the two variables there are.
    image[30] = 0xFE;
    EXPECT_EQ(Code_Disassemble(listing, image, {}, QStringLiteral("\n")), 0);
    EXPECT_TRUE(listing.startsWith(QStringLiteral("// cannot disassemble: ")));
}

// Answers whatever a test asks of it.
class ScriptedCompiler : public CodeCompiler {
public:
    // Shared by checkSyntax and emitCode; a test sets it between calls.
    int result = 0;
    int checkSyntax(const QString&, QString& message) override
    {
        message = QStringLiteral("scripted");
        return result;
    }
    int getVariables(QStringList&, QStringList&, QStringList&, QStringList& variables) override
    {
        variables = {QStringLiteral("T1")};
        return 1;
    }
    int emitCode(const QString&, QString&, std::span<uint8_t, 4096> image) override
    {
        // A mark that differs from the 0x51 at the start of a real image; it shows that the
        // caller's buffer was passed on.
        image[0] = 0xAA;
        return result;
    }
    int disassemble(QString& listing, std::span<const uint8_t, 4096>, const QStringList&, const QString&) override
    {
        listing = QStringLiteral("scripted");
        return 1;
    }
};

TEST(CodeLibrary, ACompilerOfTheTestsOwnGivesAnyResult)
{
    ScriptedCompiler scripted;
    // The call returns the compiler it replaces. The new one is a local object, so the library's
    // own must be back in place before this test ends.
    CodeCompiler* const own = Code_SetCompiler(&scripted);
    ASSERT_NE(own, nullptr);
    std::array<uint8_t, 4096> image{};
    QString message;
    // The values lie around one 256-byte page and the full image, with -1 for failure, and must
    // come back unchanged.
    for (int r : {0, 255, 256, 4095, 4096, -1}) {
        scripted.result = r;
        EXPECT_EQ(Code_EmitCode(kProgram, message, image, nullptr), r);
    }
    EXPECT_EQ(image[0], 0xAA);
    QStringList a, b, c, variables;
    Code_GetVariables(a, b, c, variables);
    EXPECT_EQ(variables, QStringList{QStringLiteral("T1")});
    EXPECT_EQ(Code_SetCompiler(nullptr), &scripted);
    // Back to the library's own.
    EXPECT_EQ(Code_CheckSyntax(kProgram, message), 0);
    // Setting null once more returns the pointer from the start, so the same compiler was put
    // back.
    EXPECT_EQ(Code_SetCompiler(nullptr), own);
}

} // namespace
