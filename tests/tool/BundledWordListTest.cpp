#include "FileBytes.h"
#include "SourceForm.h"
#include "WordListCheck.h"

#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path dataDir = LERUTAPHO_DATA_DIR;

std::string readData(const char* name)
{
    try {
        return FileBytes::readAll(dataDir / name);
    } catch (const IoError& error) {
        ADD_FAILURE() << (dataDir / name) << ": " << error.what();
        return {};
    }
}

std::vector<std::string> sourceLines()
{
    const std::string source = readData("mantswe.txt");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < source.size()) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        lines.push_back(source.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}

// The committed word list file is exactly what the tool makes of the committed source, so neither can
// be edited without the other ("scripts/pack-wordlist.sh" regenerates the file), and unpacking it
// gives the source back byte for byte.
TEST(BundledWordList, FileMatchesItsSource)
{
    const std::string source = readData("mantswe.txt");
    const std::string packed = readData("mantswe.tlo");
    ASSERT_FALSE(source.empty());
    EXPECT_TRUE(packed == SourceForm::pack(source)) << "data/mantswe.tlo is out of date: run scripts/pack-wordlist.sh";

    WordStore store;
    WordListLoader::load(store, dataDir / "mantswe.tlo");
    EXPECT_TRUE(SourceForm::unpack(store) == source);
}

// The source is kept sorted in byte order, with no line and no English term twice.
TEST(BundledWordList, SourceSortedWithoutDuplicates)
{
    const std::vector<std::string> lines = sourceLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines.front().starts_with("Lerutapho word list ")) << lines.front();
    std::set<std::string> englishTerms;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        if (i > 1) {
            EXPECT_LT(lines[i - 1], lines[i]) << "line " << lineNumber << " is out of order or repeated";
        }
        const std::string english = lines[i].substr(0, lines[i].find(','));
        EXPECT_TRUE(englishTerms.insert(english).second)
            << "line " << lineNumber << ": English term \"" << english << "\" is listed before";
    }
}

// At least 800 entries, each found by both searches, with nothing for check to warn about.
TEST(BundledWordList, EveryEntryCanBeFound)
{
    WordStore store;
    WordListLoader::load(store, dataDir / "mantswe.tlo");
    const WordListReport report = WordListCheck::examine(store);
    EXPECT_GE(report.entryCount, 800u);
    EXPECT_EQ(report.caption, report.heading + " - " + std::to_string(2 * (report.entryCount + 1)) + " entries.");
    for (const WordListFinding& finding : report.findings)
        ADD_FAILURE() << "line " << finding.lineNumber << ": " << finding.what;
}
