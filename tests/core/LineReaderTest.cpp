#include "wordlist/LineReader.h"
#include "wordlist/ByteSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> readAll(ByteSource& source)
{
    LineReader reader(source);
    std::vector<std::string> lines;
    while (!reader.atEnd())
        lines.emplace_back(reader.readLine());
    return lines;
}

using Lines = std::vector<std::string>;

}

// Lines end at CR, CR LF counts as one line end, a lone LF is text, a byte 26 ends the file.
TEST(LineReader, CutsLinesByTheLineEndRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        { "crlf", "H\r\nxAyB\r\n", { "H", "xAyB" } },
        { "lone cr", "H\rxAyB\r", { "H", "xAyB" } },
        { "lone lf is text", "H\nxAyB\n", { "H\nxAyB\n" } },
        { "no final line end", "H\r\nxAyB", { "H", "xAyB" } },
        { "empty line", "a\r\n\r\nb", { "a", "", "b" } },
        { "empty file", "", {} },
        { "heading only", "H", { "H" } },
        { "only a line end", "\r\n", { "" } },
        { "26 mid line",
            "a\r\nb\r\ncc\x1a"
            "dd\r\nee",
            { "a", "b", "cc" } },
        { "26 at line start", "H\r\n\x1axAyB", { "H" } },
        { "26 first byte",
            "\x1a"
            "abc",
            {} },
        { "lf after cr is eaten once", "a\r\n\nb", { "a", "\nb" } },
        { "lf after lone cr starts no line", "a\r\nxb\r\r\nc", { "a", "xb", "", "c" } },
        { "cr lf lf", "a\r\n\n", { "a", "\n" } },
        { "26 right after cr", "a\r\x1a\nb", { "a" } },
    };
    for (const auto& c : cases) {
        MemorySource whole(c.bytes);
        EXPECT_EQ(readAll(whole), c.lines) << c.name;
        MemorySource trickle(c.bytes, 1);
        EXPECT_EQ(readAll(trickle), c.lines) << c.name << " (a byte at a time)";
    }
}

// A line longer than any buffer is read whole, however the bytes arrive.
TEST(LineReader, LinesHaveNoLengthLimit)
{
    const std::string longLine(1'000'003, 'q');
    const std::string bytes = "H\r\n" + longLine + "\r\nlast";
    for (std::size_t step : { std::size_t { 7 }, std::size_t { 1 } << 20 }) {
        MemorySource source(bytes, step);
        EXPECT_EQ(readAll(source), (Lines { "H", longLine, "last" })) << step;
    }
}
