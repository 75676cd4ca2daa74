#include "commands/WordListCheck.h"

#include "wordlist/WordStore.h"

#include "support/WordListBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string reportOn(std::string_view wordList, bool* clean = nullptr)
{
    const WordStore store = loadWordListBytes(wordList);
    const WordListReport report = WordListCheck::examine(store);
    if (clean)
        *clean = report.isClean();
    std::ostringstream text;
    WordListCheck::print(report, store, text);
    return text.str();
}

}

// The report names every duplicate, every entry a search can never list and every suspicious term,
// by the line of the file, showing the entry as unpack would write it.
TEST(WordListCheck, ReportsDuplicatesUnfindableEntriesAndWarnings)
{
    const std::string bytes = wordListBytes("Test list 1.0",
        { "dog,ntja", "dog,ntja", ",ntja e nyane", "cat,", "cat, katse", ",", "nocomma", "tab\t,x", "go ,ho ya ",
            "mo\x9A", "ho bona,ho \x81" });
    bool clean = true;
    EXPECT_EQ(reportOn(bytes, &clean),
        "Heading: Test list 1.0\n"
        "Entries: 11\n"
        "Caption: Test list 1.0 - 24 entries.\n"
        "Duplicate entries: 1\n"
        "  line 3: \"dog,ntja\": repeats line 2\n"
        "Never found: 5\n"
        "  line 4: \",ntja e nyane\": empty English term: an English search never lists it\n"
        "  line 5: \"cat,\": empty Sesotho term: a Sesotho search never lists it\n"
        "  line 7: \",\": both terms are empty: no search lists it\n"
        "  line 8: \",nocomma\": empty English term: an English search never lists it\n"
        "  line 11: \",mo\xC5\xA1\": empty English term: an English search never lists it\n"
        "Warnings: 6\n"
        "  line 6: \"cat, katse\": English term also on line 5\n"
        "  line 6: \"cat, katse\": Sesotho term starts with a space\n"
        "  line 9: \"tab\\x09,x\": English term holds a control character that cannot be typed\n"
        "  line 10: \"go ,ho ya \": English term ends with a space\n"
        "  line 10: \"go ,ho ya \": Sesotho term ends with a space\n"
        "  line 12: \"ho bona,ho \\x81\": Sesotho term holds a control character that cannot be typed\n");
    EXPECT_FALSE(clean);
}

// A sound list, an empty file and a file with only a heading: caption and counts as the window shows
// them, and nothing to report.
TEST(WordListCheck, CleanListsAndEmptyFiles)
{
    struct Case {
        std::string bytes;
        std::string head;
    };
    const Case cases[] = {
        { wordListBytes("Lerutapho word list 1.0", { "dog,ntja", "dogs,dintja", "break,ho roba, ho robeha" }),
            "Heading: Lerutapho word list 1.0\nEntries: 3\nCaption: Lerutapho word list 1.0 - 8 entries.\n" },
        { "", "Heading: (none: the file holds no line)\nEntries: 0\nCaption:  - 0 entries.\n" },
        { "\x1a"
          "Heading",
            "Heading: (none: the file holds no line)\nEntries: 0\nCaption:  - 0 entries.\n" },
        { "A,B\r\n", "Heading: A,B\nEntries: 0\nCaption: A,B - 2 entries.\n" },
        { "K\xEA\r\n", "Heading: K\xC3\xAA\nEntries: 0\nCaption: K\xC3\xAA - 2 entries.\n" },
    };
    for (const Case& c : cases) {
        bool clean = false;
        EXPECT_EQ(reportOn(c.bytes, &clean), c.head + "Duplicate entries: 0\nNever found: 0\nWarnings: 0\n");
        EXPECT_TRUE(clean);
    }
}

// Warnings alone leave a list clean: the entries are still found.
TEST(WordListCheck, WarningsDoNotMakeAListFaulty)
{
    const WordListReport report
        = WordListCheck::examine(loadWordListBytes(wordListBytes("H", { "cat, katse", "cat,katse" })));
    EXPECT_TRUE(report.isClean());
    EXPECT_EQ(report.findings.size(), 2u);
}
