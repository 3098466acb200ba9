// The settings block in page 0: fields where the access check reads them, the check byte kept.
#include "settingsblock.h"

#include <gtest/gtest.h>

#include <string>

using namespace vireloom::sim;
using namespace std::string_literals;

namespace {

// Copies a fixed number of raw bytes, so NULs inside a field are compared too and text after an
// early NUL cannot go unnoticed.
std::string field(const SettingsBlock &block, size_t offset, size_t size)
{
    return std::string(reinterpret_cast<const char *>(block.bytes().data()) + offset, size);
}

TEST(SettingsBlockTest, FieldsSitAtTheirOffsetsAndTheSumStaysZero)
{
    SettingsBlock block;
    EXPECT_TRUE(block.checkByteValid());
    block.setAddresses({127, 0, 0, 2}, {127, 0, 0, 1}, {255, 0, 0, 0}, {127, 0, 0, 9});
    block.setName("Propagation");
    block.setPassword(0, "grow");
    block.setPassword(1, "water");
    block.setPassword(2, "harvest");
    block.setSecurity(true);
    EXPECT_TRUE(block.checkByteValid());
    // The four addresses follow one another from byte 2 to byte 17, in the order of the arguments
    // and with the first number of each first.
    EXPECT_EQ(field(block, 2, 16), "\x7F\x00\x00\x02\x7F\x00\x00\x01\xFF\x00\x00\x00\x7F\x00\x00\x09"s);
    // Security is bit 2 of byte 18; clearing it has to update the check byte as well.
    EXPECT_EQ(field(block, 18, 2), "\x04\x00"s);
    EXPECT_EQ(block.name(), "Propagation");
    EXPECT_EQ(field(block, 80, 6), "grow\0\0"s);
    EXPECT_EQ(field(block, 96, 6), "water\0"s);
    EXPECT_EQ(field(block, 112, 8), "harvest\0"s);
    block.setSecurity(false);
    EXPECT_EQ(field(block, 18, 2), "\x00\x00"s);
    EXPECT_TRUE(block.checkByteValid());
}

TEST(SettingsBlockTest, LongTextsKeepTheirNulAndRawFieldsDoNot)
{
    SettingsBlock block;
    block.setPassword(0, "abcdefghijklmnopqrst");
    // Twenty characters are cut to 15, because the last of the field's 16 bytes is kept for the
    // NUL.
    EXPECT_EQ(field(block, 80, 16), "abcdefghijklmno\0"s);
    // What an erased or oddly written controller holds.
    block.setRawField(96, std::string(16, '\xFF'));
    // A raw field may use all 16 bytes and then has no NUL. Byte 128 is still 0 afterwards, so
    // nothing ran over the end.
    block.setRawField(112, "0123456789ABCDEF");
    EXPECT_EQ(field(block, 96, 16), std::string(16, '\xFF'));
    EXPECT_EQ(field(block, 112, 16), "0123456789ABCDEF");
    EXPECT_EQ(field(block, 128, 1), "\0"s);
    EXPECT_TRUE(block.checkByteValid());
}

} // namespace
