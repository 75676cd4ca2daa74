#include "source/SourceForm.h"
#include "messages/RefusedLine.h"

#include "wordlist/ByteSource.h"
#include "wordlist/EntryLine.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include "support/ExpectThrow.h"
#include "support/WordListBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string unpackBytes(std::string_view wordList) { return SourceForm::unpack(loadWordListBytes(wordList)); }

}

// Each fault is refused with the number of the first faulty line and the reason.
TEST(SourceFormPack, RefusesFaultyLines)
{
    struct Case {
        std::string source;
        std::size_t line;
        std::string reason;
    };
    const Case cases[] = {
        { "", 1, "the source is empty" },
        { "\n", 1, "empty line" },
        { "H\n\ndog,ntja\n", 2, "empty line" },
        { "H\ndog,ntja\n\n", 3, "empty line" },
        { "H\ndog,ntja\nntja\n", 3, "no comma between the English and the Sesotho term" },
        { "H\r\ndog,ntja\r\n", 1, "column 2: a CR byte" },
        { "H\ndog,ntja\r\n", 2, "column 9: a CR byte" },
        { "H\ndog,nt\rja\n", 2, "column 7: a CR byte" },
        { "H\ndog,\x1antja\n", 2, "column 5: a byte 26" },
        { "\x1aH\n", 1, "column 1: a byte 26" },
        { "\xEF\xBB\xBFLerutapho word list 1.0\ndog,ntja\n", 1, "byte order mark" },
        { "H\nmo\xC5\xA1,x\n", 2, "" }, // š is in the code page: no refusal
        { "H\nsh\xC5\x9D,x\n", 2, "column 3: \"\xC5\x9D\" (U+015D) has no code page 1252 byte" },
        { "H\nx,\xE2\x80\x8B\n", 2, "column 3: \"\\u200B\" (U+200B) has no code page 1252 byte" }, // shown escaped
        { "H\nx,\xF0\x9F\x98\x80\n", 2, "(U+1F600) has no code page 1252 byte" },
        { "H\nx,k\xE9\n", 2, "column 4: not valid UTF-8 (byte 0xE9)" },
        { "H\nx,\xC3\n", 2, "column 3: not valid UTF-8 (byte 0xC3)" },
        { "H\nx,\xC0\xAF\n", 2, "not valid UTF-8 (byte 0xC0)" }, // overlong
        { "H\nx,\xED\xA0\x80\n", 2, "not valid UTF-8 (byte 0xED)" }, // surrogate
        { "H\xC3\xA9\xC3\n", 1, "column 3: not valid UTF-8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.source));
        if (c.reason.empty()) {
            EXPECT_NO_THROW((void)SourceForm::pack(c.source));
            continue;
        }
        if (const auto refused = thrownBy<RefusedLine>([&] { (void)SourceForm::pack(c.source); })) {
            EXPECT_EQ(refused->lineNumber(), c.line);
            EXPECT_NE(refused->reason().find(c.reason), std::string::npos) << refused->reason();
            EXPECT_EQ(std::string(refused->what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

// The heading is stored plain and the entries scrambled, each line ending in CR LF, and the dictionary's
// reader gets back exactly the source's text in code page 1252.
TEST(SourceFormPack, WritesWhatTheReaderReadsBack)
{
    const std::string packed
        = SourceForm::pack("Word list, test 1.0\ndog,ntja\nchild,ngwana\nbreak,ho roba, ho robeha\n"
                           "money,chelet\xC3\xA9\n");
    EXPECT_EQ(packed.substr(0, 21), "Word list, test 1.0\r\n");
    EXPECT_EQ(packed.substr(21, 18), EntryLine::scramble("dog,ntja", 2) + "\r\n");
    EXPECT_TRUE(packed.ends_with("\r\n"));
    // Fillers are never a line end or a byte 26, so the only CR and LF bytes are the five line ends.
    EXPECT_EQ(std::count(packed.begin(), packed.end(), '\r'), 5);
    EXPECT_EQ(std::count(packed.begin(), packed.end(), '\n'), 5);
    EXPECT_EQ(packed.find('\x1a'), std::string::npos);

    const WordStore store = loadWordListBytes(packed);
    ASSERT_EQ(store.rowCount(), 5u);
    EXPECT_EQ(store.heading(), "Word list, test 1.0");
    EXPECT_EQ(store.cell(Column::Sesotho, 2), "ngwana");
    EXPECT_EQ(store.cell(Column::English, 3), "break");
    EXPECT_EQ(store.cell(Column::Sesotho, 3), "ho roba, ho robeha");
    EXPECT_EQ(store.cell(Column::Sesotho, 4), "chelet\xE9");
}

// A final LF is optional, and the same source always packs to the same bytes.
TEST(SourceFormPack, FinalLineFeedOptionalAndOutputDeterministic)
{
    const std::string packed = SourceForm::pack("H\ndog,ntja\ncat,katse\n");
    EXPECT_EQ(SourceForm::pack("H\ndog,ntja\ncat,katse"), packed);
    EXPECT_EQ(SourceForm::pack("H\ndog,ntja\ncat,katse\n"), packed);
    EXPECT_EQ(SourceForm::pack("H"), "H\r\n");
}

// Packing then unpacking gives the source back byte for byte, whatever characters of the code page
// it holds and wherever its commas and spaces lie.
TEST(SourceFormRoundTrip, PackThenUnpackGivesTheSourceBack)
{
    const std::string sources[] = {
        "Lerutapho word list 1.0\n",
        "Lerutapho word list 1.0\ndog,ntja\n",
        "A,B\n,empty English\nempty Sesotho,\n,\ncat, katse\n go , ho ya \n",
        "H\nbreak,ho roba, ho robeha,,\na,b,c\n",
        "H\xE2\x82\xAC\n\xC5\xA0\xC5\xA1\xE2\x80\x9C\xE2\x80\x9D,\xC3\xAA\xC3\xB4 \xC3\xBF\n", // €, ŠšE“”, êô ÿ
        "H\n\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D,x\tx\x7f\n", // the unassigned bytes, tab, DEL
        "H\n" + std::string("a,") + std::string(5000, 'x') + "\n",
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(testing::PrintToString(source.substr(0, 80)));
        EXPECT_EQ(unpackBytes(SourceForm::pack(source)), source);
    }
    EXPECT_EQ(unpackBytes(SourceForm::pack("H\ndog,ntja")), "H\ndog,ntja\n");
}

// A file made by pack, unpacked and packed again, is the same file.
TEST(SourceFormRoundTrip, UnpackThenPackGivesTheFileBack)
{
    std::string source = "Lerutapho word list 1.0\n";
    for (int i = 0; i < 300; ++i)
        source += "word" + std::to_string(i) + ",lentswe " + std::to_string(i) + ", \xC5\xA1\n";
    const std::string packed = SourceForm::pack(source);
    EXPECT_EQ(SourceForm::pack(unpackBytes(packed)), packed);
}

// Unpack shows a file the way the dictionary reads it, whoever wrote it: other fillers, lone CR line
// ends, a byte 26 that ends the file early, a stored line without a comma.
TEST(SourceFormUnpack, ShowsWhatTheDictionaryReads)
{
    struct Case {
        std::string wordList;
        std::string source;
    };
    const Case cases[] = {
        { "", "" },
        { "H", "H\n" },
        { "H\rxdyoxgq,xc\x1a", "H\ndog,c\n" }, // odd fillers, lone CR, byte 26 at the end
        { "H\r\nxAy,zB\r\n\x1azzzz\r\n", "H\nA,B\n" }, // nothing after byte 26 is read
        { "H\r\n" + EntryLine::scramble("nocomma", 1) + "\r\n", "H\n,nocomma\n" },
        { "H\r\n" + EntryLine::scramble(",nocomma", 1) + "\r\n", "H\n,nocomma\n" },
        { "\r\n" + EntryLine::scramble("a,b", 1), "\na,b\n" }, // an empty heading
        { "H\r\n" + EntryLine::scramble("k\xEA,\x9A", 1), "H\nk\xC3\xAA,\xC5\xA1\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.wordList));
        EXPECT_EQ(unpackBytes(c.wordList), c.source);
    }
}

// An LF byte inside a stored line cannot be written in the source form, so unpack refuses that line.
TEST(SourceFormUnpack, RefusesLineFeedInsideALine)
{
    const std::string wordLists[] = {
        "H\r\n" + EntryLine::scramble("a,b", 1) + "\r\n" + EntryLine::scramble("a,\nb", 2) + "\r\n",
        "H\r\nx,y\r\n" + EntryLine::scramble("a,b", 2).insert(2, "\n\n"), // a lone LF is an ordinary byte
        "H\ni\r\n",
    };
    const std::size_t lines[] = { 3, 3, 1 };
    for (std::size_t i = 0; i < std::size(wordLists); ++i) {
        SCOPED_TRACE(i);
        if (const auto refused = thrownBy<RefusedLine>([&] { (void)unpackBytes(wordLists[i]); })) {
            EXPECT_EQ(refused->lineNumber(), lines[i]);
            EXPECT_NE(refused->reason().find("an LF byte"), std::string::npos) << refused->reason();
        }
    }
}
