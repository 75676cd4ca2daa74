#include "text/Cp1252.h"

#include <gtest/gtest.h>

// Bytes 0x80 to 0x9F carry the code page's own characters, and the unassigned ones stay controls.
TEST(Cp1252, HighRangeMapsBothWays)
{
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    const Case cases[] = {
        { 0x80, 0x20AC },
        { 0x9A, 0x0161 },
        { 0x8A, 0x0160 },
        { 0x96, 0x2013 },
        { 0x9F, 0x0178 },
        { 0x81, 0x0081 },
        { 0x8D, 0x008D },
        { 0x8F, 0x008F },
        { 0x90, 0x0090 },
        { 0x9D, 0x009D },
        { 0x41, 0x0041 },
        { 0xE9, 0x00E9 },
        { 0x00, 0x0000 },
        { 0xFF, 0x00FF },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252::toUnicode(c.byte), c.codePoint) << int(c.byte);
        EXPECT_EQ(Cp1252::fromUnicode(c.codePoint), c.byte) << int(c.byte);
    }
}

// Every byte survives a round trip through UTF-8.
TEST(Cp1252, AllBytesRoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Cp1252::fromUtf8(Cp1252::toUtf8(all)), all);
    EXPECT_EQ(Cp1252::toUtf8("\x80 \x9a"), "\u20ac \u0161");
}

// Characters the page has no byte for, and broken UTF-8, are refused with their offset.
TEST(Cp1252, RefusesWhatItCannotStore)
{
    struct Case {
        std::string utf8;
        std::size_t offset;
    };
    const Case cases[] = {
        { "ab\u0101", 2 }, // ā
        { "x\u4e00", 1 }, { "\xF0\x9F\x98\x80", 0 }, // emoji
        { "a\xC3", 1 }, // truncated
        { "\xC0\xA0", 0 }, // overlong
        { "\xED\xA0\x80", 0 }, // surrogate
        { "\x80", 0 }, // stray continuation byte
    };
    for (const auto& c : cases) {
        std::size_t offset = 99;
        EXPECT_FALSE(Cp1252::fromUtf8(c.utf8, &offset)) << c.utf8;
        EXPECT_EQ(offset, c.offset) << c.utf8;
    }
    EXPECT_FALSE(Cp1252::fromUnicode(0x0101));
}
