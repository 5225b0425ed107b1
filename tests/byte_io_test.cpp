#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "store/byte_io.h"
#include "tests/store_support.h"

// Fields as the bytes a PC stores them in: low byte first; floats as IEEE
// single precision (1.0 = 0x3F800000, -2.5 = 0xC0200000).
TEST(ByteIo, WriterPutsLittleEndianFields) {
    std::array<std::byte, 21> buf{};
    ByteWriter w(buf);
    w.u8(0xAB);
    w.u16(0x91F6);
    w.u32(0x00123456);
    w.f32(1.0f);
    w.f32(-2.5f);
    w.text("ab", 4);
    w.text("xyz", 2); // a string longer than its field keeps its first bytes
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(w.pos(), 21u);
    EXPECT_EQ(std::vector<std::byte>(buf.begin(), buf.end()),
              bytes_of({0xAB, 0xF6, 0x91, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00,
                        0x00, 0x20, 0xC0, 'a', 'b', 0, 0, 'x', 'y'}));
    w.u8(1); // past the end: refused and reported
    EXPECT_FALSE(w.ok());
}

TEST(ByteIo, ReaderTakesWholeFieldsOnly) {
    auto bytes = bytes_of({0xF6, 0x91, 0x00, 0x00, 0x80, 0x3F, 0x7F});
    ByteReader r(bytes);
    std::uint16_t w16 = 0;
    float f = 0;
    std::uint32_t w32 = 7;
    EXPECT_TRUE(r.u16(w16));
    EXPECT_EQ(w16, 0x91F6);
    EXPECT_TRUE(r.f32(f));
    EXPECT_EQ(f, 1.0f);
    EXPECT_FALSE(r.u32(w32)); // one byte left: the field keeps its value
    EXPECT_EQ(w32, 7u);
    std::uint8_t b = 9;
    EXPECT_FALSE(r.u8(b)); // the failed field still moved the position on
    EXPECT_EQ(b, 9);
}

TEST(ByteIo, ReaderTextIsAlwaysTerminatedInsideItsBuffer) {
    struct Case {
        std::vector<std::byte> field;
        std::size_t dst_size;
        const char* want;
    };
    const Case cases[] = {
        {bytes_of({'a', 'b', 0, 'z'}), 8, "ab"},      // stops at the terminator, junk after it dropped
        {bytes_of({'a', 'b', 'c', 'd'}), 8, "abcd"},  // field without a terminator
        {bytes_of({'a', 'b', 'c', 'd'}), 4, "abc"},   // a buffer as long as the field
        {bytes_of({0xF8, 'F', 0, 0}), 8, "\xF8" "F"}, // any byte but 0 is a character
    };
    for (const Case& c : cases) {
        char dst[8];
        std::memset(dst, 'Q', sizeof dst);
        ByteReader r(c.field);
        EXPECT_TRUE(r.text(dst, c.dst_size, c.field.size()));
        EXPECT_STREQ(dst, c.want);
        for (std::size_t i = std::strlen(c.want); i < c.dst_size; ++i) EXPECT_EQ(dst[i], 0);
    }
    char dst[8] = "keep";
    auto shortf = bytes_of({'n', 'e'});
    ByteReader r(shortf);
    EXPECT_FALSE(r.text(dst, sizeof dst, 4));
    EXPECT_STREQ(dst, "keep");
}
