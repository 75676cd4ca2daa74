#include "source/TopicFolder.h"

#include "commands/WordListTool.h"
#include "source/SourceForm.h"

#include "support/ExpectThrow.h"
#include "support/TemporaryFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {

using Files = std::map<std::string, std::string>;

// Topic folders written into a fresh temporary folder, removed again at the end of the test.
class TopicFolderFiles : public TemporaryFolderTest {
protected:
    std::filesystem::path topicFolder(const Files& files, const std::string& name = "words") const
    {
        const std::filesystem::path dir = folder() / name;
        std::filesystem::create_directories(dir);
        for (const auto& [file, bytes] : files)
            write(name + "/" + file, bytes);
        return dir;
    }
};

}

// The heading comes first, then the entries of every topic in byte order of the English term and then
// the Sesotho term, as code page 1252 bytes (š is 0x9A there and sorts before é, 0xE9, the other way
// round from UTF-8); comments, blank lines and files that are not *.txt are left out.
TEST_F(TopicFolderFiles, MergesTopicsInStoredByteOrder)
{
    const auto dir = topicFolder({
        { "heading.txt", "Lerutapho word list 2.0\n" },
        { "family.txt", "# Family\naunt (mother's sister),mmangwane\n\naunt (father's sister),rakgadi\nI,nna" },
        { "phrases.txt", "I am fine,ke phela hantle, ke teng\n   \nx\xC3\xA9,b\nx\xC5\xA1,a\n" },
        { "notes.md", "not an entry\n" },
    });
    const std::string expected = "Lerutapho word list 2.0\n"
                                 "I,nna\n"
                                 "I am fine,ke phela hantle, ke teng\n"
                                 "aunt (father's sister),rakgadi\n"
                                 "aunt (mother's sister),mmangwane\n"
                                 "x\xC5\xA1,a\n"
                                 "x\xC3\xA9,b\n";
    EXPECT_EQ(TopicFolder::source(dir), expected);
    EXPECT_TRUE(TopicFolder::pack(dir) == SourceForm::pack(expected));
}

// Every faulty line is refused by its topic file and its own line number (both places for a clash),
// whichever file it is in, and the folder as a whole is refused.
TEST_F(TopicFolderFiles, RefusesEachFaultyLineByFileAndLine)
{
    struct Case {
        const char* name;
        Files files;
        std::vector<std::pair<std::string, std::string>> problems; // place (below the folder), reason
    };
    const std::string heading = "Lerutapho word list 2.0\n";
    const Case cases[] = {
        { "same pair in two files",
            { { "heading.txt", heading }, { "animals.txt", "dog,ntja\n" }, { "home.txt", "cat,katse\ndog,ntja\n" } },
            { { "home.txt:2", "the same entry as %/animals.txt:1" } } },
        { "same pair twice in one file", { { "heading.txt", heading }, { "a.txt", "# c\ndog,ntja\n\ndog,ntja\n" } },
            { { "a.txt:4", "the same entry as %/a.txt:2" } } },
        { "English term with two Sesotho terms",
            { { "heading.txt", heading }, { "a.txt", "aunt,rakgadi\n" }, { "b.txt", "aunt,mmangwane\n" } },
            { { "b.txt:1", "English term \"aunt\" is also at %/a.txt:1 with the Sesotho \"rakgadi\"" } } },
        { "line rules of the source form",
            { { "heading.txt", heading },
                { "a.txt", "dog ntja\nx,\n,y\ncat,katse\r\nox,kgo\x1amo\nk\xE9,x\nsh\xC5\x9D,x\n" },
                { "b.txt",
                    "\xEF\xBB\xBF"
                    "dog,ntja\n" } },
            { { "a.txt:1", "no comma between the English and the Sesotho term" }, { "a.txt:2", "empty Sesotho term" },
                { "a.txt:3", "empty English term" }, { "a.txt:4", "column 10: a CR byte" },
                { "a.txt:5", "column 7: a byte 26" }, { "a.txt:6", "column 2: not valid UTF-8 (byte 0xE9)" },
                { "a.txt:7", "(U+015D) has no code page 1252 byte" }, { "b.txt:1", "byte order mark" } } },
        { "heading file missing", { { "a.txt", "dog,ntja\n" } }, { { "heading.txt", "File not found" } } },
        { "heading of two lines", { { "heading.txt", "H\nmore\n" }, { "a.txt", "dog,ntja\n" } },
            { { "heading.txt:2", "the heading file holds the heading line only" } } },
        { "empty heading", { { "heading.txt", "" }, { "a.txt", "dog,ntja\n" } },
            { { "heading.txt:1", "empty line" } } },
        { "no topic files", { { "heading.txt", heading }, { "a.csv", "dog,ntja\n" } }, { { "", "no topic files" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = topicFolder(c.files, c.name);
        const std::string prefix = dir.string();
        const auto refused = thrownBy<RefusedTopics>([&] { (void)TopicFolder::source(dir); });
        if (refused) {
            ASSERT_EQ(refused->problems().size(), c.problems.size()) << refused->what();
            for (std::size_t i = 0; i < c.problems.size(); ++i) {
                const auto& [place, reason] = c.problems[i];
                EXPECT_EQ(refused->problems()[i].place, place.empty() ? prefix : prefix + "/" + place);
                std::string expectedReason = reason;
                if (const std::size_t folderMark = expectedReason.find('%'); folderMark != std::string::npos)
                    expectedReason.replace(folderMark, 1, prefix);
                EXPECT_NE(refused->problems()[i].reason.find(expectedReason), std::string::npos)
                    << refused->problems()[i].reason;
            }
        }
    }
}

// "pack" takes a folder as its source: it writes the merged word list, or reports every problem as
// FILE:LINE on standard error and writes nothing.
TEST_F(TopicFolderFiles, ToolPacksAFolderOrWritesNothing)
{
    const auto good = topicFolder({ { "heading.txt", "H\n" }, { "a.txt", "dog,ntja\n" } }, "good");
    const auto output = folder() / "mantswe.tlo";
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> packGood { "pack", good.string(), output.string() };
    EXPECT_EQ(WordListTool::run(packGood, out, err), WordListTool::exitSuccess) << err.str();
    EXPECT_EQ(read("mantswe.tlo"), TopicFolder::pack(good));

    const auto bad
        = topicFolder({ { "heading.txt", "H\n" }, { "a.txt", "dog,ntja\n" }, { "b.txt", "cat\ndog,ntja\n" } }, "bad");
    const auto refusedOutput = folder() / "refused.tlo";
    const std::vector<std::string> packBad { "pack", bad.string(), refusedOutput.string() };
    EXPECT_EQ(WordListTool::run(packBad, out, err), WordListTool::exitRefused);
    EXPECT_NE(err.str().find(": pack: " + bad.string() + "/b.txt:1: no comma"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(": pack: " + bad.string() + "/b.txt:2: the same entry as " + bad.string() + "/a.txt:1"),
        std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find(bad.string() + ": 2 problems, nothing written"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(refusedOutput));
}
