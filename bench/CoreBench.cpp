// Loading and searching, each beside the plain operation it should stay close to: reading the file
// into memory, and a std::string_view::find scan over the same column bytes (which restarts one byte
// after each occurrence, as the searches did before they became linear); the word forms analysis
// beside the whole-word search.
#include "forms/WordForms.h"
#include "search/TermSearch.h"
#include "wordlist/ByteSource.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include "support/TemporaryFolder.h"
#include "support/WordListBytes.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t largeLineCount = 1'048'560;
constexpr std::size_t smallLineCount = 5'001;

// Made-up words from syllables: terms of one to four words, in the shape of real entries.
std::string makeWordList(std::size_t lines)
{
    constexpr std::array<std::string_view, 24> syllables { "ba", "mo", "di", "ho", "se", "tla", "ntja", "le", "ka",
        "ya", "tse", "na", "ro", "pe", "tsa", "bo", "me", "ha", "fa", "lo", "ri", "ku", "the", "wa" };
    std::uint64_t state = 42;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>(state >> 33);
    };
    const auto term = [&] {
        std::string text;
        const std::size_t words = 1 + next() % 4;
        for (std::size_t w = 0; w < words; ++w) {
            if (w)
                text += ' ';
            const std::size_t length = 1 + next() % 3;
            for (std::size_t s = 0; s < length; ++s)
                text += syllables[next() % syllables.size()];
        }
        return text;
    };
    WordListBytes bytes("Benchmark word list 1.0");
    for (std::size_t i = 1; i < lines; ++i)
        bytes.add(term() + "," + term());
    return bytes.bytes();
}

// The word list files live while the benchmarks run.
const TemporaryFolder& benchFolder()
{
    static const TemporaryFolder folder;
    return folder;
}

std::filesystem::path wordListFile(std::size_t lines)
{
    const std::string name = std::to_string(lines) + ".tlo";
    if (!std::filesystem::exists(benchFolder().folder() / name))
        benchFolder().write(name, makeWordList(lines));
    return benchFolder().path(name);
}

const WordStore& largeStore()
{
    static const WordStore store = [] {
        WordStore loaded;
        WordListLoader::load(loaded, wordListFile(largeLineCount));
        return loaded;
    }();
    return store;
}

// Reads the file into the buffer in the reads the loader makes.
void readWhole(const std::filesystem::path& path, std::span<char> buffer)
{
    FileSource file(path);
    std::size_t filled = 0;
    while (const std::size_t got = file.read(buffer.subspan(filled)))
        filled += got;
}

std::size_t linesFor(const benchmark::State& state) { return state.range(0) ? largeLineCount : smallLineCount; }

void readFileOnly(benchmark::State& state)
{
    const auto path = wordListFile(linesFor(state));
    for (auto _ : state) {
        std::string bytes(std::filesystem::file_size(path), '\0');
        readWhole(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(readFileOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same read into memory that is already mapped: what reading costs without the page faults of
// fresh memory, which both the read above and a load pay.
void readFileIntoWarmBuffer(benchmark::State& state)
{
    const auto path = wordListFile(linesFor(state));
    std::string bytes(std::filesystem::file_size(path), '\0');
    for (auto _ : state) {
        readWhole(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(readFileIntoWarmBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void loadWordList(benchmark::State& state)
{
    const auto path = wordListFile(linesFor(state));
    for (auto _ : state) {
        WordStore store;
        WordListLoader::load(store, path);
        benchmark::DoNotOptimize(store.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(loadWordList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Peak resident memory of a fresh process loading the large file, as a multiple of the file's size.
void loadPeakMemory(benchmark::State& state)
{
    const auto path = wordListFile(largeLineCount);
    for (auto _ : state) {
        int channel[2];
        if (::pipe(channel) != 0) {
            state.SkipWithError("pipe");
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            rusage before {};
            ::getrusage(RUSAGE_SELF, &before);
            WordStore store;
            WordListLoader::load(store, path);
            rusage after {};
            ::getrusage(RUSAGE_SELF, &after);
            const long grownKiB = after.ru_maxrss - before.ru_maxrss;
            (void)!::write(channel[1], &grownKiB, sizeof grownKiB);
            ::_exit(0);
        }
        long grownKiB = 0;
        (void)!::read(channel[0], &grownKiB, sizeof grownKiB);
        ::waitpid(child, nullptr, 0);
        ::close(channel[0]);
        ::close(channel[1]);
        state.counters["peak_over_file"]
            = static_cast<double>(grownKiB) * 1024.0 / static_cast<double>(std::filesystem::file_size(path));
        state.counters["peak_MiB"] = static_cast<double>(grownKiB) / 1024.0;
    }
}
BENCHMARK(loadPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Queries: a common syllable, a rarer word, and one that is nowhere.
constexpr std::array<std::string_view, 3> queries { "tla", "ntjaha", "xyz" };

// The baseline: every occurrence of the query in the column's bytes, with nothing mapped to rows.
void runPlainScan(benchmark::State& state, const WordStore& store, std::string_view query)
{
    const auto column = store.columnBytes(Column::English);
    for (auto _ : state) {
        std::size_t count = 0;
        for (std::size_t pos = column.bytes.find(query); pos != std::string_view::npos;
             pos = column.bytes.find(query, pos + 1))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

void runSearch(benchmark::State& state, const WordStore& store, std::string_view query, Match match)
{
    std::size_t hits = 0;
    for (auto _ : state) {
        const SearchResult result = searchTerms(store, { query }, Column::English, match);
        hits = result.rows.size();
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}

void plainFindScan(benchmark::State& state) { runPlainScan(state, largeStore(), queries[state.range(0)]); }
BENCHMARK(plainFindScan)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void searchEnglish(benchmark::State& state, Match match)
{
    runSearch(state, largeStore(), queries[state.range(0)], match);
}
BENCHMARK_CAPTURE(searchEnglish, partOfWord, Match::PartOfWord)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchEnglish, wholeWord, Match::WholeWord)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The worst case of a substring scan: a query of 10,000 times "a" over terms that are runs of "a",
// shorter and longer than the query, so the column holds occurrences at nearly every byte, of which
// the short terms' are rejected (they run over the term's end) and, whole word, all are.
const WordStore& longRunStore()
{
    static const WordStore store = [] {
        WordStore runs;
        runs.appendRow("runs", "runs");
        for (int row = 0; row < 20; ++row)
            runs.appendRow(std::string(row % 2 ? 9'999 : 20'000, 'a'), "");
        return runs;
    }();
    return store;
}

const std::string longRunQuery(10'000, 'a');

void plainFindScanLongRuns(benchmark::State& state) { runPlainScan(state, longRunStore(), longRunQuery); }
BENCHMARK(plainFindScanLongRuns)->Unit(benchmark::kMillisecond);

void searchLongRuns(benchmark::State& state, Match match) { runSearch(state, longRunStore(), longRunQuery, match); }
BENCHMARK_CAPTURE(searchLongRuns, partOfWord, Match::PartOfWord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchLongRuns, wholeWord, Match::WholeWord)->Unit(benchmark::kMillisecond);

// The word forms analysis beside the whole-word search it adds to, on the bundled list and on the
// large one: the analysis alone (one pass over the column for all its candidates), and a forms search
// as find --forms and the page run it (the exact search, the analysis, and a whole-word search for
// each base found).
const WordStore& bundledStore()
{
    static const WordStore store = [] {
        WordStore loaded;
        WordListLoader::load(loaded, std::filesystem::path(LERUTAPHO_DATA_DIR) / "mantswe.tlo");
        return loaded;
    }();
    return store;
}

// A perfect passive with the relative ending, a word in Lesotho spelling, a made-up word.
constexpr std::array<std::string_view, 3> formsQueries { "kgethilweng", "likhomo", "xqzvile" };

const WordStore& formsStore(const benchmark::State& state) { return state.range(0) ? largeStore() : bundledStore(); }

void formsWholeWordSearch(benchmark::State& state)
{
    const WordStore& store = formsStore(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            searchTerms(store, { formsQueries[state.range(1)] }, Column::Sesotho, Match::WholeWord).rows.data());
}

void formsAnalysis(benchmark::State& state)
{
    const WordStore& store = formsStore(state);
    std::size_t bases = 0;
    for (auto _ : state) {
        const auto found = WordForms::findBasesOfBytes(store, formsQueries[state.range(1)], Column::Sesotho);
        bases = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["bases"] = static_cast<double>(bases);
}

void formsSearch(benchmark::State& state)
{
    const WordStore& store = formsStore(state);
    const std::string_view query = formsQueries[state.range(1)];
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = searchTerms(store, { query }, Column::Sesotho, Match::WholeWord).rows.size();
        for (const FoundBase& base : WordForms::findBasesOfBytes(store, query, Column::Sesotho))
            rows += searchTerms(store, { base.bytes }, Column::Sesotho, Match::WholeWord).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["hits"] = static_cast<double>(rows);
}

// The same with the column's words gathered once beforehand, as a program that keeps the list open
// does: the analysis then asks them and never passes over the column.
void formsSearchGathered(benchmark::State& state)
{
    const WordStore& store = formsStore(state);
    const WordForms::WholeWords words(store, Column::Sesotho);
    const std::string_view query = formsQueries[state.range(1)];
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = searchTerms(store, { query }, Column::Sesotho, Match::WholeWord).rows.size();
        for (const FoundBase& base : WordForms::findBasesOfBytes(words, query))
            rows += searchTerms(store, { base.bytes }, Column::Sesotho, Match::WholeWord).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["hits"] = static_cast<double>(rows);
}

// Gathering the words of the column, once per list.
void formsGatherWords(benchmark::State& state)
{
    const WordStore& store = formsStore(state);
    for (auto _ : state) {
        const WordForms::WholeWords words(store, Column::Sesotho);
        benchmark::DoNotOptimize(&words);
    }
}
BENCHMARK(formsGatherWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: the list (0 bundled, 1 large) and the query.
void formsArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int list = 0; list < 2; ++list)
        for (int query = 0; query < static_cast<int>(formsQueries.size()); ++query)
            benchmark->Args({ list, query });
}
BENCHMARK(formsWholeWordSearch)->Apply(formsArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(formsAnalysis)->Apply(formsArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(formsSearch)->Apply(formsArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(formsSearchGathered)->Apply(formsArguments)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
