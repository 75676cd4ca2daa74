#include "wordlist/EntryLine.h"

#include <gtest/gtest.h>

// The real text is every second stored byte, from the second on; a final odd byte is a filler.
TEST(EntryLine, UnscrambleKeepsEvenPositions)
{
    struct Case {
        std::string stored;
        std::string text;
    };
    const Case cases[] = {
        { "xAyBzC", "ABC" },
        { "xAyBz", "AB" },
        { "x", "" },
        { "", "" },
        { std::string("\0a\r\x1a", 4), std::string("a\x1a", 2) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryLine::unscramble(c.stored), c.text) << c.stored;

    // Long enough for the vector path and its scalar tail.
    std::string stored, text;
    for (int i = 0; i < 600; ++i)
        stored += static_cast<char>(i % 2 ? 'a' + (i / 2) % 26 : '#');
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    EXPECT_EQ(EntryLine::unscramble(stored), text);
    EXPECT_EQ(EntryLine::unscramble(stored + "!"), text);
}

// Scrambling is undone by unscrambling, and its fillers never end a line or the file.
TEST(EntryLine, ScrambleRoundTripsWithSafeFillers)
{
    const std::string text = "ho tsamaya,to walk \x80\xff";
    for (std::uint32_t seed : { 0u, 1u, 77u }) {
        const std::string stored = EntryLine::scramble(text, seed);
        ASSERT_EQ(stored.size(), 2 * text.size());
        EXPECT_EQ(EntryLine::unscramble(stored), text);
        for (std::size_t i = 0; i < stored.size(); i += 2)
            EXPECT_TRUE(stored[i] > ' ' && stored[i] < 127) << int(stored[i]);
        EXPECT_EQ(stored, EntryLine::scramble(text, seed));
    }
    EXPECT_NE(EntryLine::scramble(text, 1), EntryLine::scramble(text, 2));
}

// A line is cut at its first comma, nothing trimmed; without a comma it is all Sesotho.
TEST(EntryLine, SplitAtFirstComma)
{
    struct Case {
        std::string line, english, sesotho;
    };
    const Case cases[] = {
        { "dog,ntja", "dog", "ntja" },
        { "a,b,c", "a", "b,c" },
        { "nocomma", "", "nocomma" },
        { ",x", "", "x" },
        { "x,", "x", "" },
        { "cat, katse", "cat", " katse" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        const EntryView entry = EntryLine::split(c.line);
        EXPECT_EQ(entry.english, c.english) << c.line;
        EXPECT_EQ(entry.sesotho, c.sesotho) << c.line;
    }
}
