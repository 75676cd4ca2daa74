// Feeds arbitrary bytes through the reader, the loader, both searches and the word forms analysis, and
// checks every search against a term-by-term statement of its rule, and every base form found against
// the whole-word search (a base is always a word the list holds, never the query itself).
//
// Input: byte 0 sets how many bytes each read hands out (so line ends fall on read boundaries),
// byte 1 the query length, then the query, then the word list file.
#include "forms/WordForms.h"
#include "search/TermSearch.h"
#include "text/Cp1252.h"
#include "wordlist/ByteSource.h"
#include "wordlist/EntryLine.h"
#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include "support/ReferenceSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t step = 1 + static_cast<unsigned char>(input[0]);
    const std::size_t queryLength = std::min<std::size_t>(static_cast<unsigned char>(input[1]) % 16, size - 2);
    const std::string_view query = input.substr(2, queryLength);
    const std::string_view file = input.substr(2 + queryLength);

    WordStore store;
    MemorySource source(file, step);
    WordListLoader::load(store, source);

    WordStore whole;
    MemorySource memory(file);
    WordListLoader::load(whole, memory);
    check(whole.rowCount() == store.rowCount());
    check(WordListLoader::summaryCaption(whole) == WordListLoader::summaryCaption(store));

    for (const Column column : { Column::English, Column::Sesotho }) {
        for (std::size_t row = 0; row < store.rowCount(); ++row)
            check(store.cell(column, row) == whole.cell(column, row));
        for (const Match match : { Match::PartOfWord, Match::WholeWord }) {
            const SearchResult result = searchTerms(store, { query }, column, match);
            const std::vector<std::size_t> expected = referenceRows(store, query, column, match);
            check(result.rows == expected);
            check(result.message.has_value() == expected.empty());
        }
        const std::vector<FoundBase> bases = WordForms::findBasesOfBytes(store, query, column);
        const std::vector<FoundBase> gathered
            = WordForms::findBasesOfBytes(WordForms::WholeWords(store, column), query);
        check(bases.size() == gathered.size());
        for (std::size_t i = 0; i < bases.size(); ++i) {
            check(bases[i].bytes == gathered[i].bytes);
            check(!bases[i].bytes.empty() && bases[i].bytes != query);
            check(!searchTerms(store, { bases[i].bytes }, column, Match::WholeWord).rows.empty());
        }
    }

    check(Cp1252::fromUtf8(Cp1252::toUtf8(query)) == std::string(query));
    check(EntryLine::unscramble(EntryLine::scramble(query, static_cast<std::uint32_t>(size))) == query);
    return 0;
}
