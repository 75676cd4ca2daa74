#include "commands/WordListCheck.h"
#include "files/FileBytes.h"
#include "source/SourceForm.h"
#include "source/TopicFolder.h"

#include "search/TermSearch.h"
#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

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

}

// The committed word list file is exactly what the tool makes of the committed topic folder, so
// neither can be edited without the other ("scripts/pack-wordlist.sh" regenerates the file), and
// unpacking it gives the merged source back byte for byte.
TEST(BundledWordList, FileMatchesItsTopicFolder)
{
    std::string source;
    try {
        source = TopicFolder::source(dataDir / "words");
    } catch (const RefusedTopics& refused) {
        FAIL() << refused.what();
    }
    const std::string packed = readData("mantswe.tlo");
    EXPECT_TRUE(source.starts_with("Lerutapho word list ")) << source.substr(0, source.find('\n'));
    EXPECT_TRUE(packed == SourceForm::pack(source)) << "data/mantswe.tlo is out of date: run scripts/pack-wordlist.sh";

    WordStore store;
    WordListLoader::load(store, dataDir / "mantswe.tlo");
    EXPECT_TRUE(SourceForm::unpack(store) == source);
}

// An English term with a sense in brackets is found by a whole-word search for the word it explains,
// as in "aunt (father's sister)" for "aunt": the bracket must stand apart from the word.
TEST(BundledWordList, SensesInBracketsLeaveTheWordFindable)
{
    WordStore store;
    WordListLoader::load(store, dataDir / "mantswe.tlo");
    std::size_t senses = 0;
    for (std::size_t row = WordStore::firstEntryRow; row < store.rowCount(); ++row) {
        const std::string english(store.cell(Column::English, row));
        const std::size_t bracket = english.find('(');
        if (bracket == std::string::npos)
            continue;
        ++senses;
        const std::string word = english.substr(0, english.find_last_not_of(' ', bracket - 1) + 1);
        const SearchResult found = searchTerms(store, Query { word }, Column::English, Match::WholeWord);
        EXPECT_TRUE(std::find(found.rows.begin(), found.rows.end(), row) != found.rows.end())
            << "\"" << english << "\" is not found by a whole-word search for \"" << word << "\"";
    }
    EXPECT_GT(senses, 0u);
}

// At least 3,000 entries, each found by both searches, with nothing for check to warn about.
TEST(BundledWordList, EveryEntryCanBeFound)
{
    WordStore store;
    WordListLoader::load(store, dataDir / "mantswe.tlo");
    const WordListReport report = WordListCheck::examine(store);
    EXPECT_GE(report.entryCount, 3000u);
    EXPECT_EQ(report.caption, report.heading + " - " + std::to_string(2 * (report.entryCount + 1)) + " entries.");
    for (const WordListFinding& finding : report.findings)
        ADD_FAILURE() << "line " << finding.lineNumber << ": " << finding.what;
}
