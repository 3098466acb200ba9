// The parameter file (.qbf): the exact bytes written, what reading takes from a file written here,
// by hand or by something hostile, and the files that cannot be written or read.

#include <gtest/gtest.h>

#include "core/process/parameterfile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace vireloom;

namespace {

// Tests reading and writing of parameter files, both in memory and in a temporary folder. Reading
// changes an existing list in place: a line sets the parameter whose name it gives, and the return
// value counts the lines that matched. The tests therefore start from a list with known values,
// read bytes or a file into it, and check the count and the values left behind. A parameter that
// no line names must keep its starting value.
std::vector<ProgramParameter> Parameters(std::initializer_list<ProgramParameter> list)
{
    return std::vector<ProgramParameter>(list);
}

// Opens the bytes as a read-only device, which Read needs to get anything from it. The result is
// the number of matched lines; the new values arrive through the parameters reference.
int ReadInto(const QByteArray& bytes, std::vector<ProgramParameter>& parameters)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ParameterFile::Read(buffer, parameters);
}

// Drops the names so that one comparison covers the whole list. The order is that of the list, not
// of the lines in the file.
std::vector<int> ValuesOf(const std::vector<ProgramParameter>& parameters)
{
    std::vector<int> values;
    for (const ProgramParameter& parameter : parameters)
        values.push_back(parameter.value);
    return values;
}

} // namespace

TEST(ParameterFile, WritesOneCrLfLinePerParameter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The three values cover a positive number, a sign and a zero. The last line ends in CR LF as
    // well, so the file has no unfinished line.
    ASSERT_TRUE(ParameterFile::Write(buffer, Parameters({{"setpoint", 250}, {"band", -5}, {"v2", 0}})));
    EXPECT_EQ(buffer.data(), QByteArray("setpoint 250\r\nband -5\r\nv2 0\r\n"));
}

TEST(ParameterFile, ReadsByNameWhatTheLinesGive)
{
    const struct {
        const char* what;
        // A QByteArray can hold a NUL inside the text. The case that needs one passes its length
        // of 14, because building from a plain literal would stop at the NUL.
        QByteArray file;
        // Counts lines, not parameters: two lines for "band" give 2. A line whose value is no
        // number still counts, and sets 0.
        int matched;
        std::vector<int> values; // setpoint, band, fan
    } cases[] = {
        {"CR LF lines", "setpoint 21\r\nband 3\r\nfan 1\r\n", 3, {21, 3, 1}},
        {"LF lines read the same", "setpoint 21\nband 3\nfan 1\n", 3, {21, 3, 1}},
        {"no line end at the end", "band 3", 1, {250, 3, 0}},
        {"an equals sign is the second word", "setpoint = 250", 1, {0, 2, 0}},
        {"a tab joins name and value into one word", "setpoint\t250\r\n", 0, {250, 2, 0}},
        {"unknown names and short lines are ignored", "vent 5\r\nsetpoint\r\n\r\nfan 7 extra\r\n", 1, {250, 2, 7}},
        {"a name twice counts twice, the last wins", "band 4\r\nband 5\r\n", 2, {250, 5, 0}},
        {"names compare exactly", "SetPoint 1\r\nsetpoint  9\r\n", 1, {9, 2, 0}},
        {"a value is its leading sign and digits", "setpoint -12abc\r\nband x\r\n", 2, {-12, 0, 0}},
        {"a huge value saturates", "setpoint 99999999999999\r\n", 1, {2147483647, 2, 0}},
        {"text after a NUL is not read", QByteArray("band 3\0fan 9\r\n", 14), 1, {250, 3, 0}},
        {"a lone CR stays in its word", "band 3\rfan 9\n", 1, {250, 3, 0}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since reading writes into the list. A 250, 2 or 0 in the
        // expected values can thus mean that no line touched that parameter.
        std::vector<ProgramParameter> parameters = Parameters({{"setpoint", 250}, {"band", 2}, {"fan", 0}});
        EXPECT_EQ(ReadInto(c.file, parameters), c.matched) << c.what;
        EXPECT_EQ(ValuesOf(parameters), c.values) << c.what;
    }
}

TEST(ParameterFile, CutsLongLinesIntoPiecesOf1022Characters)
{
    // The second piece of the long line starts with "band 6": read as a line of its own.
    std::vector<ProgramParameter> parameters = Parameters({{"band", 2}, {"fan", 0}});
    // The 1022 x fill the first piece exactly, so "band 6" opens the second. Both it and "fan 1"
    // match, which makes 2.
    const QByteArray longLine = QByteArray(1022, 'x') + "band 6\r\nfan 1\r\n";
    EXPECT_EQ(ReadInto(longLine, parameters), 2);
    EXPECT_EQ(ValuesOf(parameters), (std::vector<int>{6, 1}));

    // The pieces are cut after CR LF has become LF: 1021 characters and the line end are one piece.
    parameters = Parameters({{"band", 2}});
    // "band " has 5 characters, and 5 + 1016 = 1021; the line end makes 1022. Both lines name
    // "band", so both count and the later 8 stays.
    EXPECT_EQ(ReadInto("band " + QByteArray(1016, '7') + "\r\nband 8\r\n", parameters), 2);
    EXPECT_EQ(parameters[0].value, 8);
}

TEST(ParameterFile, AHostileFileReadsWithoutHarm)
{
    std::vector<ProgramParameter> parameters = Parameters({{"band", 2}});
    QByteArray noise(3 * 1024 * 1024, '\xFF');
    // A NUL and a single line end break up three megabytes that hold no parameter name, so nothing
    // matches and the 2 must survive.
    noise[100] = '\0';
    noise[5000] = '\n';
    EXPECT_EQ(ReadInto(noise, parameters), 0);
    EXPECT_EQ(parameters[0].value, 2);
}

TEST(ParameterFile, RoundTripMatchesByNameAndLeavesTheRest)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("house.qbf"));
    ASSERT_EQ(ParameterFile::Save(path, Parameters({{"setpoint", 22}, {"band", -3}, {"old", 9}})),
              ParameterFile::Outcome::Done);

    // The program changed since: "old" is gone, "fan" is new.
    std::vector<ProgramParameter> parameters = Parameters({{"band", 2}, {"fan", 1}, {"setpoint", 20}});
    // Starts at a number no count can be, so the check below shows that Load has set it.
    int matched = -1;
    ASSERT_EQ(ParameterFile::Load(path, parameters, matched), ParameterFile::Outcome::Done);
    // "setpoint" and "band" match although the list has another order. "old" finds no parameter,
    // and "fan", which has no line, keeps its 1.
    EXPECT_EQ(matched, 2);
    EXPECT_EQ(ValuesOf(parameters), (std::vector<int>{-3, 1, 22}));
}

TEST(ParameterFile, FilesThatCannotBeOpenedAreTold)
{
    QTemporaryDir folder;
    std::vector<ProgramParameter> parameters = Parameters({{"band", 2}});
    int matched = -1;
    EXPECT_EQ(ParameterFile::Load(folder.filePath(QStringLiteral("missing.qbf")), parameters, matched),
              ParameterFile::Outcome::CannotOpen);
    // A failed Load leaves the caller's count as it was.
    EXPECT_EQ(matched, -1);
    // Save does not create missing folders on the way to the file.
    EXPECT_EQ(ParameterFile::Save(folder.filePath(QStringLiteral("no/such/folder/a.qbf")), parameters),
              ParameterFile::Outcome::CannotOpen);

    // A folder of that name is no file to write.
    EXPECT_EQ(ParameterFile::Save(folder.path(), parameters), ParameterFile::Outcome::CannotOpen);
}
