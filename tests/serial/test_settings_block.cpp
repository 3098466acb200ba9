// The settings block of a controller board as the serial set-up and the access check read it:
// a golden block, the reading rules of each field, what a write puts into the image, and the
// port names and the name filter of the set-up window.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/serial/controllernamefilter.h"
#include "core/serial/controllersettingsblock.h"
#include "core/serial/serialports.h"

using namespace vireloom;
using Block = ControllerSettingsBlock;

namespace {

// Clears the whole 16-byte field before copying, so a shorter text leaves no remains behind it.
// The text's own zero byte is not copied: "GH_North-1" has 10 characters and bytes 74 to 79 stay
// zero. A text must have at most 15 characters to keep that end, and more than 16 would run into
// the next field.
void PutField(Block::Bytes& bytes, size_t offset, const std::string& text)
{
    std::memset(bytes.data() + offset, 0, Block::FieldSize);
    std::memcpy(bytes.data() + offset, text.data(), text.size());
}

// Laid out by hand from the board's documented format; the check byte was summed apart.
Block::Bytes GoldenBlock()
{
    Block::Bytes b{};
    b[0] = 0xA5;
    b[1] = 0xA5;
    // Most significant byte first: 192, 168, 1, 50 is what GoldenSettings holds as 0xC0A80132. The
    // four addresses fill bytes 2 to 17.
    const uint8_t addresses[16] = {192, 168, 1, 50, 192, 168, 1, 1, 255, 255, 255, 0, 192, 168, 1, 2};
    std::memcpy(b.data() + 2, addresses, sizeof addresses);
    // Low byte first, so the two bytes together give the option word 0x0005.
    b[18] = 0x05;
    b[19] = 0x00;
    // Bytes that Settings has no member for get values that follow their position, so a stray
    // write over them shows up in a comparison of whole blocks.
    for (size_t i = 20; i < 64; ++i)
        b[i] = static_cast<uint8_t>(i);
    PutField(b, 64, "GH_North-1");
    PutField(b, 80, "grow");
    PutField(b, 96, "water");
    PutField(b, 112, "Harvest_9");
    for (size_t i = 128; i < 512; ++i)
        b[i] = static_cast<uint8_t>(i * 7);
    // The 512 bytes before it sum to 0x4C modulo 256, and 0x4C + 0xB4 = 0x100 brings the low byte
    // of the sum to zero. Changing any byte above means working this one out again.
    b[512] = 0xB4;
    return b;
}

// The decoded counterpart of GoldenBlock; the two must be changed together. The passwords stand in
// the order of their fields at 80, 96 and 112, the addresses in the order of bytes 2 to 17.
Block::Settings GoldenSettings()
{
    Block::Settings s;
    s.name = "GH_North-1";
    s.passwords = {"grow", "water", "Harvest_9"};
    s.addresses = {0xC0A80132, 0xC0A80101, 0xFFFFFF00, 0xC0A80102};
    s.options = Block::OptionNotify | Block::OptionPasswordSecurity;
    return s;
}

} // namespace

TEST(SettingsBlock, GoldenBlockDecodesAndEncodesByteForByte)
{
    const Block::Bytes golden = GoldenBlock();
    ASSERT_TRUE(Block::SumIsZero(golden));
    EXPECT_EQ(Block::Decode(golden), GoldenSettings());

    // Written over the same image, the settings give the same 513 bytes: the opaque bytes stay,
    // the marker goes into bytes 0 and 1 and the check byte is summed over the bytes as sent.
    Block::Bytes image = golden;
    // Three bytes that Encode has to produce itself are spoiled first. Without this, an Encode
    // that left them alone would still match the golden block.
    image[0] = 0x00;
    image[1] = 0x13;
    image[512] = 0x77;
    Block::Encode(GoldenSettings(), image);
    EXPECT_EQ(image, golden);
}

TEST(SettingsBlock, ReadingRulesOfTheTextFields)
{
    struct Row {
        const char* what;
        size_t offset;
        std::string raw; // the field's 16 bytes
        std::string name;
        std::string readPassword;
    };
    const std::string erased(16, '\xFF');
    // A row replaces one field and expects the golden text from the other, so rows at 64 still
    // expect "grow" and rows at 80 still expect "GH_North-1". The 16th byte of a field is not
    // taken as text: "ABCDEFGHIJKLMNOP" loses its P.
    const Row rows[] = {
        {"15 characters fill the name field", 64, std::string("ABCDEFGHIJKLMNO") + '\0', "ABCDEFGHIJKLMNO", "grow"},
        {"a name field without its zero byte gives 15 characters", 64, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", "grow"},
        {"an erased name field reads as empty", 64, erased, "", "grow"},
        {"a name may start with a dash", 64, std::string("-dash") + '\0', "-dash", "grow"},
        {"an erased password reads as empty", 80, erased, "GH_North-1", ""},
        {"a password never starts with a dash", 80, std::string("-pass") + '\0', "GH_North-1", ""},
        {"a password without its zero byte gives 15 characters", 80, "0123456789abcdef", "GH_North-1",
         "0123456789abcde"},
        {"an empty password field", 80, std::string(16, '\0'), "GH_North-1", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh block for every row, so that one row's field cannot reach the next.
        Block::Bytes block = GoldenBlock();
        std::memcpy(block.data() + row.offset, row.raw.data(), Block::FieldSize);
        const Block::Settings settings = Block::Decode(block);
        EXPECT_EQ(settings.name, row.name);
        EXPECT_EQ(settings.passwords[Block::ReadValues], row.readPassword);
        // Decode and PasswordText are two ways to the same password and have to apply the same
        // rules.
        EXPECT_EQ(Block::PasswordText(block, Block::ReadValues), row.readPassword);
        EXPECT_EQ(settings.passwords[Block::WriteValues], "water"); // nothing read beyond a field
    }
}

TEST(SettingsBlock, WriteKeepsEveryTextInsideItsField)
{
    Block::Bytes image = GoldenBlock();
    Block::Settings settings = GoldenSettings();
    settings.name = "NameOfTwentyChars___"; // longer than the field can hold
    // "ab" takes bytes 80 and 81 and its zero byte 82, which cuts off the leftover 'w' at 83 when
    // the field is read again.
    settings.passwords[Block::ReadValues] = "ab";
    Block::Encode(settings, image);

    // 20 characters are cut to the 15 at bytes 64 to 78, leaving byte 79 for the zero that ends
    // the name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 64), 15), "NameOfTwentyCha");
    EXPECT_EQ(image[79], 0);
    EXPECT_EQ(Block::Decode(image).passwords[Block::ReadValues], "ab");
    // The rest of a shortened field keeps what was read ("grow" had its zero at 84).
    EXPECT_EQ(image[82], 0);
    EXPECT_EQ(image[83], 'w');
    EXPECT_TRUE(Block::SumIsZero(image));
}

TEST(SettingsBlock, OptionFlagsAreLittleEndianAndOnlyTheKnownBitsAreWritten)
{
    Block::Bytes image = GoldenBlock();
    // Bits outside the known options are set in both bytes beforehand, so the write below has
    // something to clear.
    image[18] = 0xF8;
    image[19] = 0x81;
    EXPECT_EQ(Block::Options(image), 0x81F8);

    Block::Settings settings = GoldenSettings();
    settings.options = 0xFFFF;
    Block::Encode(settings, image);
    // The option word is replaced, not merged: of 0xFFFF only 0x07 passes, and the 0xF8 and 0x81
    // already in the image are gone.
    EXPECT_EQ(image[18], 0x07);
    EXPECT_EQ(image[19], 0x00);

    settings.options = Block::OptionNotify | Block::OptionPasswordSecurity;
    Block::Encode(settings, image);
    EXPECT_EQ(image[18], 5);
    EXPECT_EQ(image[19], 0);
}

TEST(SettingsBlock, RefusesShortOrBadlySummedBlocks)
{
    Block::Bytes block = GoldenBlock();
    // Flipping the lowest bit turns 0x34 into 0x35, so the sum misses zero by one.
    block[300] ^= 0x01;
    EXPECT_FALSE(Block::SumIsZero(block));
    const std::span<const uint8_t> shortBlock(GoldenBlock().data(), 512);
    EXPECT_FALSE(Block::SumIsZero(shortBlock));
    EXPECT_EQ(Block::Decode(shortBlock), Block::Settings{});
    EXPECT_EQ(Block::PasswordText(shortBlock, Block::ReadValues), "");
}

TEST(SettingsBlock, ReadBackComparesTheSettingsBytesOnly)
{
    const Block::Bytes written = GoldenBlock();
    Block::Bytes readBack = written;
    readBack[0] = 0x00;    // the board keeps its own marker
    readBack[512] = 0x01;  // and so its own check byte
    EXPECT_TRUE(Block::SameSettings(written, readBack));
    // Byte 511 is the last one compared, and byte 2, changed further down, is the first.
    readBack[511] ^= 0x40;
    EXPECT_FALSE(Block::SameSettings(written, readBack));
    // Starts again from an equal block; otherwise the difference at 511 would already satisfy the
    // last check.
    readBack = written;
    readBack[2] = 10;
    EXPECT_FALSE(Block::SameSettings(written, readBack));
}

TEST(SettingsBlock, WipeClearsThePasswordsOnly)
{
    Block::Settings settings = GoldenSettings();
    settings.Wipe();
    EXPECT_EQ(settings.passwords, (std::array<std::string, 3>{}));
    EXPECT_EQ(settings.name, "GH_North-1");
}

TEST(SerialPortNames, NumbersAndNames)
{
    struct Row {
        std::string name;
        int port;
    };
    // Digits are read up to the first other character, so "COMM 12a" gives 12; a name with no
    // number gives -1.
    const Row rows[] = {{"COMM 3", 3}, {"COMM 255", 255}, {"COMM", -1}, {"COMM x", -1}, {"", -1}, {"COMM 12a", 12}};
    for (const Row& row : rows)
        EXPECT_EQ(SerialPorts::ParsePortNumber(row.name), row.port) << row.name;
    EXPECT_EQ(SerialPorts::PortName(7), "COMM 7");
    // Port numbers are held within 1 to 255, and values outside go to the nearer end.
    EXPECT_EQ(SerialPorts::ClampPort(0), 1);
    EXPECT_EQ(SerialPorts::ClampPort(300), 255);
    EXPECT_EQ(SerialPorts::ClampPort(-4), 1);
    EXPECT_EQ(SerialPorts::ClampPort(9), 9);
}

TEST(ControllerNameFilter, KeepsLettersDigitsUnderscoreAndDash)
{
    struct Row {
        QString typed;
        QString kept;
    };
    const Row rows[] = {
        {QStringLiteral("a b"), QStringLiteral("a_b")},
        {QStringLiteral("ab "), QStringLiteral("ab")},
        {QStringLiteral("a-b_c9"), QStringLiteral("a-b_c9")},
        {QStringLiteral("GH(10.0.0.9)"), QStringLiteral("GH_10_0_0_9")},
        {QStringLiteral("\u00e9t\u00e9"), QStringLiteral("_t")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ControllerNameFilter::Filtered(row.typed), row.kept) << row.typed.toStdString();
}
