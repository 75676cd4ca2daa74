#include "search/EntryCopy.h"

#include <gtest/gtest.h>

// The line is the English term, " - ", the Sesotho term and the attribution, byte for byte, with no
// line end; empty terms leave their places empty.
TEST(EntryCopy, LineIsBothTermsAndTheAttribution)
{
    const struct {
        std::string_view english;
        std::string_view sesotho;
        std::string_view line;
    } cases[] = {
        { "dog", "ntja", "dog - ntja   {From: Lerutapho, 2004}" },
        { "", "", " -    {From: Lerutapho, 2004}" },
        { "po\x9A", "kgomo", "po\x9A - kgomo   {From: Lerutapho, 2004}" }, // code page bytes pass unchanged
        { "to go ", " ho ya", "to go  -  ho ya   {From: Lerutapho, 2004}" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryCopyLine(c.english, c.sesotho), c.line) << c.english;
}
