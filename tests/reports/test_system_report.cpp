// The system report file for a small network: layout, access refusals, empty lists, write failures.
#include "core/reports/pcaddresstext.h"
#include "core/reports/programlisting.h"
#include "core/reports/reportnetwork.h"
#include "core/reports/systemreport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vireloom;

namespace {

// A network held in two parallel lists: access needs one entry for each controller, at the same
// index, since neither lookup checks its range. The refresh counter shows how often a report asked
// for fresh data.
class FakeReportNetwork : public ReportNetwork {
public:
    std::vector<ReportController> controllers;
    std::vector<bool> access;
    int refreshes = 0;

    void refreshAll() override { ++refreshes; }
    int controllerCount() const override { return static_cast<int>(controllers.size()); }
    bool grantReadAccess(int index) override { return access[static_cast<size_t>(index)]; }
    ReportController describeController(int index) override { return controllers[static_cast<size_t>(index)]; }
    QString pcAddressText() override { return QStringLiteral("This PC : 127.0.0.1 (bench)"); }
};

// A module with ten points, outputs first: 0 to 2 are outputs and 3 to 9 are inputs. Only points 0
// and 4 are configured and named, so the report has one used point of each type and eight unused
// ones.
ReportModule climateModule()
{
    ReportModule module;
    module.name = QStringLiteral("Climate");
    module.hid = 0x00A1B2C3;
    module.version = QStringLiteral("1.2");
    module.outputs = 3;
    module.inputs = 7;
    for (int k = 0; k < 10; ++k)
        module.pointNames << QStringLiteral("Point %1").arg(k);
    module.configuration[0] = 1;
    module.configuration[4] = 3;
    module.variableNames[0] = QStringLiteral("fan");
    // At 25 characters this is wider than the 16-character column, which shows that a long name is
    // printed whole and pushes the rest of its row to the right.
    module.variableNames[4] = QStringLiteral("a_very_long_variable_name");
    return module;
}

ReportController greenhouse()
{
    ReportController controller;
    controller.name = QStringLiteral("GH1");
    controller.hid = 0x1234ABCD;
    controller.version = QStringLiteral("3.1");
    controller.addressText = QStringLiteral("127.0.0.2:8448");
    controller.moduleCount = 1;
    controller.program = QStringLiteral("0000 NOP\n");
    // The second name differs from the module's variable only in case. The expected report leaves
    // its Logged column blank, so names are matched case-sensitively.
    controller.loggedVariables = {QStringLiteral("fan"), QStringLiteral("A_VERY_LONG_VARIABLE_NAME")};
    controller.modules = {climateModule()};
    return controller;
}

// Returns a marker for a file that cannot be opened, so a missing file is not mistaken for an
// empty one. Reading is binary and keeps the line ends.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(SystemReport, WritesTheWholeNetworkInTextMode)
{
    QTemporaryDir dir;
    FakeReportNetwork network;
    // Same content as the first controller, but access is refused below; its name must not appear
    // anywhere in the expected text.
    ReportController silent = greenhouse();
    silent.name = QStringLiteral("Locked");
    network.controllers = {greenhouse(), silent};
    network.access = {true, false};
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    const QDateTime now(QDate(2006, 3, 6), QTime(14, 30, 5));
    ASSERT_EQ(SystemReport::Generate(path, network, now), SystemReport::Result::Written);
    // The whole network is refreshed once per report, not once per controller.
    EXPECT_EQ(network.refreshes, 1);
    // The full text is compared, so any change to a heading, a column width or a line end shows up
    // here. The I/O line gives inputs before outputs: 7 inputs and 3 outputs print as 7/3.
    const QByteArray expected =
        "Vireloom Report\r\nGenerated on Monday, March 06, 2006 at 14:30:05\r\n\r\n"
        "This PC : 127.0.0.1 (bench)\r\r\n\r\r\n"
        "Controller  : GH1\r\nHID         : 1234abcd\r\nVersion     : 3.1\r\nURL         : 127.0.0.2:8448\r\nI/O modules : 1\r\n"
        "\r\nController Program :\r\n0000 NOP\r\n"
        "\r\nLogged variables   :\r\n"
        "      I/O Module         Variable             Type   Logged\r\n"
        "---------------- ---------------- ---------------- --------\r\n"
        "         Climate              fan           output      yes\r\n"
        "         Climate a_very_long_variable_name            input\r\n"
        "\r\n\r\nModule      : Climate\r\nHID         : 00a1b2c3\r\nVersion     : 1.2\r\nI/O         : 7/3\r\n"
        "\r\n                 I/O          Variable    Type  Used\r\n"
        "--------------------  ----------------  ------  ----\r\n"
        "             Point 0               fan  output   yes\r\n"
        "             Point 1                    output    no\r\n"
        "             Point 2                    output    no\r\n"
        "             Point 3                     input    no\r\n"
        "             Point 4  a_very_long_variable_name   input   yes\r\n"
        "             Point 5                     input    no\r\n"
        "             Point 6                     input    no\r\n"
        "             Point 7                     input    no\r\n"
        "             Point 8                     input    no\r\n"
        "             Point 9                     input    no\r\n"
        "\r\nEnd of report...";
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(readAll(path).toStdString(), expected.toStdString());
}

TEST(SystemReport, NoNamedPointsNoPlugInAndAFailedIdentity)
{
    ReportController controller = greenhouse();
    // A HID of 0 and an empty version stand for a failed identification: the lines stay, with
    // zeros and an empty value.
    controller.hid = 0;
    controller.version.clear();
    controller.modules[0].variableNames = {};
    controller.modules[0].pointNames.clear();
    const QString text = SystemReport::FormatController(controller);
    EXPECT_TRUE(text.contains(QStringLiteral("HID         : 00000000\nVersion     : \n")));
    // Without named variables the table is left out together with its column headings, and the
    // module section follows directly.
    EXPECT_TRUE(text.contains(QStringLiteral("\nLogged variables   :\n\n\nModule      : Climate")));
    // A point without a name still gets its row. The 40 blanks are the name column (20), a gap of
    // 2, the variable column (16) and another gap of 2.
    EXPECT_TRUE(text.contains(QStringLiteral("\n                                        output   yes\n")));
}

TEST(SystemReport, TheVariableTableStopsAtItsSize)
{
    ReportController controller = greenhouse();
    QString message;
    // The module has two named variables and the limit is 1: the first is kept, and the message
    // reports the overflow.
    EXPECT_EQ(SystemReport::CollectVariables(controller, 1, message).size(), 1u);
    EXPECT_EQ(message, QStringLiteral("Too many variables."));
    // A limit equal to the number of variables is not an overflow, and the message left from the
    // call before is cleared.
    EXPECT_EQ(SystemReport::CollectVariables(controller, 2, message).size(), 2u);
    EXPECT_TRUE(message.isEmpty());
}

TEST(SystemReport, EmptyListUnopenableFileAndFullDisk)
{
    QTemporaryDir dir;
    FakeReportNetwork network;
    const QString path = dir.filePath(QStringLiteral("empty.txt"));
    // The file is opened before the controllers are counted, so an empty list leaves an empty file
    // behind.
    EXPECT_EQ(SystemReport::Generate(path, network, QDateTime::currentDateTime()), SystemReport::Result::NoControllers);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readAll(path), QByteArray());

    EXPECT_EQ(SystemReport::Generate(dir.filePath(QStringLiteral("no/folder.txt")), network, QDateTime::currentDateTime()),
              SystemReport::Result::CannotOpen);
    // Still the one refresh of the first call: when the file cannot be opened, the network is not
    // touched.
    EXPECT_EQ(network.refreshes, 1);

    network.controllers = {greenhouse()};
    network.access = {true};
    // Opening this device succeeds on Linux and the writes fail, which gives the full disk case
    // without filling one.
    EXPECT_EQ(SystemReport::Generate(QStringLiteral("/dev/full"), network, QDateTime::currentDateTime()),
              SystemReport::Result::CannotWrite);
}

} // namespace

namespace {

// The program section: the listing of the image read from the controller, with "\n" line ends.
TEST(ProgramListing, ListsTheProgramOrSaysWhyNot)
{
    std::array<uint8_t, 4096> image{};
    const uint8_t program[] = {0x51, 0x43, 1, 0, 1, 1, 3, 'f', 'a', 'n', 0, 5,
                               0x04, 0, 0x05, 0, 0x00};  // fan = level;
    std::copy(std::begin(program), std::end(program), image.begin());
    // The variable names are passed in beside the image, so the listing can print "level" although
    // the program bytes do not contain that word.
    EXPECT_EQ(ProgramListing::Format(image, {"level"}).toStdString(), "output fan;\nvar level = 5;\n\nfan = level;\n");
    EXPECT_EQ(ProgramListing::Format(std::array<uint8_t, 4096>{}, {}).toStdString(), "// empty program\n");
    // Changing the first byte makes the image unreadable as a program. The listing then becomes
    // comment lines: the reason with its offset, and a hex dump that ends at the last byte that is
    // not zero, here the fifteenth.
    image[0] = 0xFF;
    EXPECT_EQ(ProgramListing::Format(image, {"level"}).toStdString(),
              "// cannot disassemble: bad magic at offset 0\n"
              "// 0000  FF 43 01 00 01 01 03 66 61 6E 00 05 04 00 05\n");
}

TEST(PcAddressText, NamesTheAddressAndTheHost)
{
    // The test environment fixes the PC's address.
    QString text;
    PcAddressText(text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("This PC : 127.0.0.1"))) << text.toStdString();
    // The host name is optional: the text is either the bare address or ends with a closing
    // parenthesis.
    EXPECT_TRUE(text == QStringLiteral("This PC : 127.0.0.1") || text.endsWith(u')'));
}

} // namespace
