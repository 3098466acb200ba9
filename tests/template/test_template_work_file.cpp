// The temperature template's data without a window: the work file byte for byte (the golden
// module, the length and count thresholds, damaged and hostile files), the range lists kept in
// step with the outputs, what goes to and comes from the host, and the boundary texts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>
#include <optional>

#include "archivereader.h"
#include "archivewriter.h"
#include "boundarytext.h"
#include "temperaturetemplate.h"
#include "workfile.h"
#include "workfilecodec.h"

using namespace vireloom;
using Status = WorkFileCodec::Status;

namespace {

// The reference file image. Encode must give exactly these bytes for goldenModule(), so the two
// change together. Other tests cut it at fixed offsets or swap its first four bytes for another
// tag, so a change of order or length reaches them too.
const QByteArray kGolden = QByteArray::fromHex(
    "00 01 00 00 04 48 65 61 74 06 5a 6f 6e 65 20 41"
    "03 00 00 00 01 00 00 00 00 00 00 00 02 00 02 54"
    "31 02 54 32 02 00 03 46 61 6e 06 48 65 61 74 65"
    "72 0f 00 00 00 19 00 00 00 00 00 00 00 00 00 00"
    "00 01 00 06 48 65 61 74 65 72 01 00 06 48 65 61"
    "74 65 72 01 00 03 46 61 6e 00 00 02 00 03 46 61"
    "6e 06 48 65 61 74 65 72 01 00 03 46 61 6e 01 00"
    "06 48 65 61 74 65 72 00 00 02 00 03 46 61 6e 06"
    "48 65 61 74 65 72 00 00 02 00 03 46 61 6e 06 48"
    "65 61 74 65 72");

// The same module as kGolden, in fields. In each of the five ranges an output is in either the
// Turn ON or the Turn OFF list. Ranges 4 and 5 are filled although numberOfRanges is 3, because
// the file stores the lists of all five.
TemperatureTemplate goldenModule()
{
    TemperatureTemplate data;
    data.moduleName = QStringLiteral("Heat");
    data.moduleNotes = QStringLiteral("Zone A");
    data.numberOfRanges = 3;
    data.hysteresis = 1;
    data.inputVariables = {QStringLiteral("T1"), QStringLiteral("T2")};
    data.outputVariables = {QStringLiteral("Fan"), QStringLiteral("Heater")};
    data.boundaries = {15, 25, 0, 0};
    data.TurnOn(1) = {QStringLiteral("Heater")};
    data.TurnOff(1) = {QStringLiteral("Fan")};
    data.TurnOn(3) = {QStringLiteral("Fan")};
    data.TurnOff(3) = {QStringLiteral("Heater")};
    for (int range : {2, 4, 5})
        data.TurnOff(range) = {QStringLiteral("Fan"), QStringLiteral("Heater")};
    return data;
}

// Compares what the work file carries; workFilePath is left out, so the place a module came from
// does not matter. A new stored field has to be added here, or the round-trip tests will not
// notice when it is lost.
bool sameFields(const TemperatureTemplate& a, const TemperatureTemplate& b)
{
    return a.moduleName == b.moduleName && a.moduleNotes == b.moduleNotes && a.numberOfRanges == b.numberOfRanges
        && a.hysteresis == b.hysteresis && a.temperatureMode == b.temperatureMode
        && a.inputVariables == b.inputVariables && a.outputVariables == b.outputVariables
        && a.boundaries == b.boundaries && a.rangeLists == b.rangeLists;
}

QByteArray le16(int value)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    return bytes;
}

QByteArray le32(uint32_t value)
{
    return le16(static_cast<int>(value & 0xFFFF)) + le16(static_cast<int>(value >> 16));
}

} // namespace

// Checks both directions against fixed bytes, because a round trip alone would still pass if
// Encode and Decode changed the format in the same way.
TEST(WorkFileCodec, TheGoldenModuleIsWrittenAndReadByteForByte)
{
    ASSERT_EQ(kGolden.size(), 149);
    EXPECT_EQ(WorkFileCodec::Encode(goldenModule()).toHex(' '), kGolden.toHex(' '));
    TemperatureTemplate read;
    EXPECT_EQ(WorkFileCodec::Decode(kGolden, read), Status::Loaded);
    EXPECT_TRUE(sameFields(read, goldenModule()));
}

TEST(WorkFileCodec, LengthAndCountPrefixesAtTheirThresholds)
{
    struct Case {
        qsizetype length;
        QByteArray prefix;
    };
    // Up to 254 the length is one byte. From 255 it is ff and 16 bits, so 255 gives ff ff 00; from
    // 0xFFFE it is ff ff ff and 32 bits. 0xFFFE cannot use the 16-bit form: it would come out as
    // ff fe ff, the wide-text marker that the reader refuses.
    const Case texts[] = {
        {0, QByteArray::fromHex("00")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {0xFFFD, QByteArray::fromHex("fffdff")},
        {0xFFFE, QByteArray::fromHex("fffffffeff0000")},
        {0x10000, QByteArray::fromHex("ffffff00000100")},
    };
    for (const Case& text : texts) {
        ArchiveWriter writer;
        const QString written(text.length, QLatin1Char('x'));
        writer.WriteText(written);
        EXPECT_EQ(writer.Bytes().left(text.prefix.size()).toHex(), text.prefix.toHex()) << text.length;
        EXPECT_EQ(writer.Bytes().size(), text.prefix.size() + text.length) << text.length;
        ArchiveReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadText(), written) << text.length;
        EXPECT_EQ(reader.Remaining(), 0) << text.length;
    }
    // List counts start at 16 bits and have no wide-text marker to avoid, so 0xFFFE still fits.
    // 0xFFFF is the first to switch to ff ff followed by 32 bits.
    const Case lists[] = {
        {0, QByteArray::fromHex("0000")},
        {0xFFFE, QByteArray::fromHex("feff")},
        {0xFFFF, QByteArray::fromHex("ffffffff0000")},
    };
    for (const Case& list : lists) {
        ArchiveWriter writer;
        const QStringList written(list.length, QString());
        writer.WriteTextList(written);
        EXPECT_EQ(writer.Bytes().left(list.prefix.size()).toHex(), list.prefix.toHex()) << list.length;
        ArchiveReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadTextList(), written) << list.length;
    }
}

TEST(WorkFileCodec, TextsTravelAsLatin1AndNotesKeepCrLfInTheFile)
{
    TemperatureTemplate data;
    data.moduleName = QStringLiteral("Serre \u00e9t\u00e9 \u20ac");
    data.moduleNotes = QStringLiteral("first line\nsecond line");
    const QByteArray bytes = WorkFileCodec::Encode(data);
    EXPECT_TRUE(bytes.contains(QByteArray("Serre \xe9t\xe9 ?")));
    EXPECT_TRUE(bytes.contains(QByteArray("first line\r\nsecond line")));
    TemperatureTemplate read;
    ASSERT_EQ(WorkFileCodec::Decode(bytes, read), Status::Loaded);
    // Compared with a literal and not with data.moduleName: the euro sign has no Latin-1 byte, so
    // it was written as a question mark and cannot come back.
    EXPECT_EQ(read.moduleName, QStringLiteral("Serre \u00e9t\u00e9 ?"));
    EXPECT_EQ(read.moduleNotes, data.moduleNotes);
}

TEST(WorkFileCodec, TheSecondCopyOfTheFirstTurnOnListIsKept)
{
    TemperatureTemplate data = goldenModule();
    QByteArray bytes = WorkFileCodec::Encode(data);
    // The first copy of range 1's Turn ON list starts right after the four boundaries.
    const QByteArray first = le16(1) + QByteArray("\x06" "Heater");
    const qsizetype at = bytes.indexOf(first);
    ASSERT_GT(at, 0);
    ASSERT_EQ(bytes.mid(at + first.size(), first.size()), first);
    // Cooler is as long as Heater, so nothing after it moves. The literal is split because C is a
    // hex digit: in one piece, \x06C would be read as a single escape.
    bytes.replace(at, first.size(), le16(1) + QByteArray("\x06" "Cooler"));
    TemperatureTemplate read;
    ASSERT_EQ(WorkFileCodec::Decode(bytes, read), Status::Loaded);
    EXPECT_EQ(read.TurnOn(1), QStringList{QStringLiteral("Heater")});
}

TEST(WorkFileCodec, AnEmptyFileOrAnotherTagChangesNothing)
{
    const TemperatureTemplate before = goldenModule();
    // The last tag, 0x10100, has the same low 16 bits as the right one, 0x100, so it is refused
    // only if all 32 bits are compared.
    for (const QByteArray& bytes : {QByteArray(), le32(255) + kGolden.mid(4), le32(0x100 | 0x10000) + kGolden.mid(4)}) {
        TemperatureTemplate data = before;
        const Status status = WorkFileCodec::Decode(bytes, data);
        EXPECT_EQ(status, bytes.isEmpty() ? Status::Empty : Status::OtherTag);
        EXPECT_TRUE(sameFields(data, before));
    }
}

// Decode fills the module as it goes and does not roll back, so after Bad the caller holds a mix
// of file values and earlier ones.
TEST(WorkFileCodec, EveryTruncationIsBadAndKeepsWhatWasReadBeforeIt)
{
    // Starts at 1, because zero bytes count as Empty and not as Bad.
    for (qsizetype size = 1; size < kGolden.size(); ++size) {
        TemperatureTemplate data;
        EXPECT_EQ(WorkFileCodec::Decode(kGolden.left(size), data), Status::Bad) << size;
    }
    // Cut inside the notes: the name is the file's, the rest stays as it was.
    TemperatureTemplate data;
    data.moduleNotes = QStringLiteral("earlier notes");
    // Twelve bytes are the tag (4), the name with its length byte (5), and of the notes the length
    // byte and two of the six letters.
    ASSERT_EQ(WorkFileCodec::Decode(kGolden.left(12), data), Status::Bad);
    EXPECT_EQ(data.moduleName, QStringLiteral("Heat"));
    EXPECT_EQ(data.moduleNotes, QStringLiteral("earlier notes"));
    EXPECT_EQ(data.numberOfRanges, TemperatureTemplate::kDefaultRanges);
}

TEST(WorkFileCodec, HostileLengthsCountsAndNumbersAreRefused)
{
    // Tag, name and notes in good order, so that the list cases get as far as the list count
    // before they fail.
    const QByteArray head = le32(256) + QByteArray("\x04Heat\x06Zone A", 12);
    const QByteArray numbers = le32(3) + le32(1) + le32(0);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The all-ones length would be -1 as a signed 32-bit number, so an upper limit alone would not
    // catch it there. The list of three has bytes for two texts, and the third finds no length
    // byte.
    const Case cases[] = {
        {"a 32-bit text length past the end", le32(256) + QByteArray::fromHex("ffffff") + le32(0x7FFFFFFF) + "abc"},
        {"a 32-bit length of all ones", le32(256) + QByteArray::fromHex("ffffff") + le32(0xFFFFFFFF)},
        {"a 16-bit text length past the end", le32(256) + QByteArray::fromHex("ff0010") + "abc"},
        {"the wide-text marker", le32(256) + QByteArray::fromHex("fffeff") + "abc"},
        {"a 32-bit list count past the end", head + numbers + QByteArray::fromHex("ffff") + le32(0xFFFFFFF0)},
        {"a 16-bit list count past the end", head + numbers + le16(0xFFF0) + "\x01x"},
        {"a list count that each text cannot fill", head + numbers + le16(3) + QByteArray("\x01x\x01y", 4)},
        {"a tag alone", le32(256)},
        {"three bytes", QByteArray::fromHex("000100")},
    };
    for (const Case& hostile : cases) {
        TemperatureTemplate data;
        EXPECT_EQ(WorkFileCodec::Decode(hostile.bytes, data), Status::Bad) << hostile.what;
    }
}

// Each number is checked on its own: 99, 1, 2 loads as 2, 1, 2. The rows put the upper limits at 5
// ranges, hysteresis 6 and mode 2, and one range is already too few.
TEST(WorkFileCodec, NumbersOutsideTheirRangesRevertToTheirDefaults)
{
    struct Case {
        int ranges, hysteresis, mode;
        int expectedRanges, expectedHysteresis, expectedMode;
    };
    const Case cases[] = {
        {99, 1, 2, 2, 1, 2},  {1, 7, 0, 2, 0, 0},  {-5, -1, 3, 2, 0, 0},
        {5, 6, 1, 5, 6, 1},   {2, 0, -1, 2, 0, 0},
    };
    for (const Case& numbers : cases) {
        TemperatureTemplate data = goldenModule();
        data.numberOfRanges = numbers.ranges;
        data.hysteresis = numbers.hysteresis;
        data.temperatureMode = numbers.mode;
        TemperatureTemplate read;
        ASSERT_EQ(WorkFileCodec::Decode(WorkFileCodec::Encode(data), read), Status::Loaded);
        EXPECT_EQ(read.numberOfRanges, numbers.expectedRanges) << numbers.ranges;
        EXPECT_EQ(read.hysteresis, numbers.expectedHysteresis) << numbers.hysteresis;
        EXPECT_EQ(read.temperatureMode, numbers.expectedMode) << numbers.mode;
    }
    // Also when the file ends right after them.
    TemperatureTemplate read;
    // This input reaches Decode without going through Encode. The two zero bytes are an empty name
    // and empty notes; they need the explicit size, as a C string would end at the first. The
    // lists are absent, so the result is Bad, yet none of the 99s may stay in the module.
    const QByteArray cut = le32(256) + QByteArray("\x00\x00", 2) + le32(99) + le32(99) + le32(99);
    EXPECT_EQ(WorkFileCodec::Decode(cut, read), Status::Bad);
    EXPECT_EQ(read.numberOfRanges, 2);
    EXPECT_EQ(read.hysteresis, 0);
    EXPECT_EQ(read.temperatureMode, 0);
}

TEST(WorkFile, AFailedSaveKeepsTheOldFileAndAMissingOneIsBad)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("module.cwt"));
    ASSERT_TRUE(WorkFile::Save(path, goldenModule()));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kGolden);
    written.close();

    TemperatureTemplate read;
    EXPECT_EQ(WorkFile::Load(path, read), Status::Loaded);
    EXPECT_TRUE(sameFields(read, goldenModule()));
    EXPECT_EQ(WorkFile::Load(folder.filePath(QStringLiteral("missing.cwt")), read), Status::Bad);
    EXPECT_EQ(WorkFile::Load(QString(), read), Status::Bad);

    // A path that is a folder cannot take the file.
    EXPECT_FALSE(WorkFile::Save(folder.path(), goldenModule()));
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());

    // The folder refuses new files: the save fails and the old settings stay.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    TemperatureTemplate changed = goldenModule();
    changed.moduleName = QStringLiteral("Cool");
    const bool saved = WorkFile::Save(path, changed);
    // Put back before any check can leave the test, since QTemporaryDir must be able to delete the
    // folder's contents.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Some users, such as root, can write despite the permissions, so the failure cannot be
    // provoked for them.
    if (saved)
        GTEST_SKIP() << "the folder's permissions do not bind this user";
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kGolden);
    EXPECT_FALSE(QDir(folder.path()).entryList(QDir::Files).size() > 1);
}

// SyncRangeLists drops names that are not outputs, keeps a name found in both lists only in Turn
// ON, and adds outputs found in neither to Turn OFF. In range 1, X goes and B stays in Turn ON but
// leaves Turn OFF, which ends as A.
TEST(TemperatureTemplate, RangeListsFollowTheOutputs)
{
    TemperatureTemplate data;
    data.outputVariables = {QStringLiteral("A"), QStringLiteral("B")};
    data.TurnOn(1) = {QStringLiteral("B")};
    data.TurnOff(1) = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")};
    // Removing an entry while stepping forward would skip the one after it, and this pair would
    // show that.
    data.TurnOff(2) = {QStringLiteral("Y"), QStringLiteral("Z")}; // two stale names in a row
    data.TurnOn(4) = {QStringLiteral("a"), QStringLiteral("A")};  // letter case counts
    data.numberOfRanges = 2; // all five ranges follow, whatever the number used
    data.SyncRangeLists();
    EXPECT_EQ(data.TurnOn(1), QStringList{QStringLiteral("B")});
    EXPECT_EQ(data.TurnOff(1), QStringList{QStringLiteral("A")});
    for (int range : {2, 3, 5}) {
        EXPECT_TRUE(data.TurnOn(range).isEmpty()) << range;
        EXPECT_EQ(data.TurnOff(range), (QStringList{QStringLiteral("A"), QStringLiteral("B")})) << range;
    }
    EXPECT_EQ(data.TurnOn(4), QStringList{QStringLiteral("A")});
    EXPECT_EQ(data.TurnOff(4), QStringList{QStringLiteral("B")});
}

// TakeHostData needs path, name and notes; a shorter list is refused whole. HandBack replaces the
// list it is given with name, notes, new code and two reserved texts, then the inputs and the
// outputs. The counts tell the host where the inputs end.
TEST(TemperatureTemplate, WhatTheHostGivesAndGetsBack)
{
    TemperatureTemplate data;
    EXPECT_FALSE(data.TakeHostData({QStringLiteral("/tmp/a.cwt"), QStringLiteral("Heat")}));
    EXPECT_TRUE(data.workFilePath.isEmpty());
    EXPECT_TRUE(data.moduleName.isEmpty());
    ASSERT_TRUE(data.TakeHostData({QStringLiteral("/tmp/a.cwt"), QStringLiteral("Heat"), QStringLiteral("Zone A")}));

    QStringList handed{QStringLiteral("stale")};
    int counts[3] = {9, 9, 9};
    data.HandBack(handed, counts);
    EXPECT_EQ(handed, (QStringList{QStringLiteral("Heat"), QStringLiteral("Zone A"), QString(),
                                   QStringLiteral("reserved 0"), QStringLiteral("reserved 1")}));
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 0);

    data.inputVariables = {QStringLiteral("T1"), QStringLiteral("T2")};
    data.outputVariables = {QStringLiteral("Fan")};
    data.SetNewCode();
    data.HandBack(handed, counts);
    EXPECT_EQ(handed.mid(2), (QStringList{QStringLiteral("// new code\r\n"), QStringLiteral("reserved 0"),
                                          QStringLiteral("reserved 1"), QStringLiteral("T1"), QStringLiteral("T2"),
                                          QStringLiteral("Fan")}));
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 0);
}

// WhileTyping accepts a text only if all of it is a number, with empty and a lone minus read as 0.
// Leading takes the number at the front and ignores the rest, so 12a gives no value for the first
// and 12 for the second. A number too big for int, such as 2147483648, is not clamped: it gives no
// value and 0.
TEST(BoundaryText, TypedAndStoredReadings)
{
    struct Case {
        const char* text;
        std::optional<int> whileTyping;
        int leading;
    };
    const Case cases[] = {
        {"", 0, 0},           {"15", 15, 15},        {"-3", -3, -3},        {"-", 0, 0},
        {" 7", 7, 7},         {"12a", std::nullopt, 12}, {"a", std::nullopt, 0}, {"1 2", std::nullopt, 1},
        {"2147483647", 2147483647, 2147483647}, {"-2147483648", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt, 0},        {"99999999999999999999", std::nullopt, 0},
    };
    for (const Case& boundary : cases) {
        const QString text = QString::fromLatin1(boundary.text);
        EXPECT_EQ(BoundaryText::WhileTyping(text), boundary.whileTyping) << boundary.text;
        EXPECT_EQ(BoundaryText::Leading(text), boundary.leading) << boundary.text;
    }
}
