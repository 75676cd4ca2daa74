#include "messages/TerminalText.h"

#include <gtest/gtest.h>

// Printable text passes unchanged; controls, format characters, invalid UTF-8 and the backslash are
// escaped, so nothing printed can steer the terminal or pass for an escape.
TEST(TerminalText, EscapesWhatATerminalWouldActOn)
{
    struct Case {
        std::string_view utf8;
        std::string_view shown;
    };
    const Case cases[] = {
        { "ntja e nyane", "ntja e nyane" },
        { "mo\xC5\xA1 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
            "mo\xC5\xA1 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80" },
        { "a\tb\nc\rd\x1B[31me\x7F", "a\\x09b\\x0Ac\\x0Dd\\x1B[31me\\x7F" },
        { "\xC2\x85\xC2\x9B", "\\u0085\\u009B" }, // C1 controls: NEL, CSI
        { "abc\xE2\x80\xAE"
          "fed",
            "abc\\u202Efed" }, // right-to-left override
        { "\xE2\x80\x8B\xE2\x80\x8F\xE2\x81\xA6\xE2\x81\xA9\xEF\xBB\xBF\xC2\xAD",
            "\\u200B\\u200F\\u2066\\u2069\\uFEFF\\u00AD" }, // zero width, isolates, BOM, soft hyphen
        { "\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029" }, // line and paragraph separators
        { "\xF3\xA0\x80\x81\xF3\xA0\x81\xA1", "\\U000E0001\\U000E0061" }, // tag characters hide text
        { "a\xE9z \xC3 \xED\xA0\x80 \xC0\xAF", "a\\xE9z \\xC3 \\xED\\xA0\\x80 \\xC0\\xAF" }, // not UTF-8
        { "C:\\x41", "C:\\\\x41" }, // a backslash is never taken for an escape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(TerminalText::fromUtf8(c.utf8), c.shown);
    }
}

// Word list bytes are shown as UTF-8; a control or unassigned byte and the soft hyphen are named by
// the byte the file holds.
TEST(TerminalText, WordListBytesNameTheByte)
{
    EXPECT_EQ(TerminalText::fromWordList("mo\x9A caf\xE9 \x80"), "mo\xC5\xA1 caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(TerminalText::fromWordList("a\x1B[0m\x81\x8D\x8F\x90\x9D\xAD\x7F\\"),
        "a\\x1B[0m\\x81\\x8D\\x8F\\x90\\x9D\\xAD\\x7F\\\\");
}

// Text longer than the limit is cut after that many characters, escapes counting as one, and says how
// long it was; text exactly at the limit is whole.
TEST(TerminalText, CutsLongText)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::string utf8Shown;
        std::string wordListShown;
    };
    const Case cases[] = {
        { "abcdef", 6, "abcdef", "abcdef" },
        { "abcdefg", 6, "abcdef... (7 bytes)", "abcdef... (7 bytes)" },
        { "\x1B\x1B\x1B", 2, "\\x1B\\x1B... (3 bytes)", "\\x1B\\x1B... (3 bytes)" },
        { "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9... (6 bytes)", "\xC3\x83\xC2\xA9... (6 bytes)" },
        { "", 0, "", "" },
        { "x", 0, "... (1 byte)", "... (1 byte)" },
        { std::string(25'000'000, 'a'), TerminalText::termLength, std::string(80, 'a') + "... (25000000 bytes)",
            std::string(80, 'a') + "... (25000000 bytes)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 20)) + " limit " + std::to_string(c.limit));
        EXPECT_EQ(TerminalText::fromUtf8(c.text, c.limit), c.utf8Shown);
        EXPECT_EQ(TerminalText::fromWordList(c.text, c.limit), c.wordListShown);
    }
}
