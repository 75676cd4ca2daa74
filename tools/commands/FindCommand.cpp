#include "ToolCommand.h"

#include "CommandContext.h"
#include "WordListTool.h"
#include "messages/TerminalText.h"

#include "BuildInfo.h"
#include "forms/FormGroups.h"
#include "search/EntryCopy.h"
#include "search/TermSearch.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view help
    = R"help(Usage: lerutapho-wordlist find [--sesotho] [--whole-word] [--forms] QUERY [LIST]

Searches the word list file LIST as the dictionary's window does and prints
every entry found as "english - sesotho", one a line, in list order.

Without LIST it reads mantswe.tlo in the current folder, or else the
installed word list (@DATA@/mantswe.tlo).

The search looks in the English terms, or in the Sesotho terms with
--sesotho. It finds terms that contain QUERY; with --whole-word, only terms
that are QUERY or hold it as a word bounded by spaces. It is case-sensitive
and never looks in the heading. A part-of-word English query of three or
more letters drops one final lowercase "s" first, so "dogs" also finds "dog".
QUERY is UTF-8; a character the word list cannot store finds nothing. Put
"--" before a QUERY that starts with "-".

With --forms it also finds the word as it is written in running text: after
the entries above it undoes regular word forms and spellings in QUERY and,
for each base form that LIST holds as a whole word, prints a line
"Forms of QUERY: BASE" and that base's whole-word entries not printed yet
(a base whose entries were all printed joins the line before). It knows
Sesotho verb endings (the perfect, the passive, the relative and plural
command -ng, the subjunctive and negative -e, the extensions and the
reflexive i-), the locative -ng, the other number of a noun, diminutives,
adjective stems under their concords and Lesotho spelling (li, ch, kh, oa,
oe, ea, the apostrophe); and English plurals, -ed, -ing, -er and -est and
irregular forms. Only bases the list holds are shown, so a made-up word still
finds nothing; a word of one or two letters only loses a capital or takes
South African spelling (Ho: ho, oa: wa). For
example, "find --sesotho --whole-word --forms kgethilwe" prints "Forms of
kgethilwe: kgetha" and then "to choose - ho kgetha" and the other entries of
kgetha; with --sesotho, "lijo" finds dijo and "chelete" tjhelete (Lesotho
spelling); in English, "children" finds child and "walked" walk.

Exit status: 0 entries or forms found, 1 none found or the list cannot be
read, 2 wrong command line.
)help";

// The list to search when none is named: mantswe.tlo in the working folder when there is one, so a
// look-up sees the list the window would open there, and otherwise the installed list.
std::filesystem::path defaultWordList(const std::filesystem::path& installedFolder)
{
    const std::filesystem::path local(WordListLoader::fileName);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(local, error)) || installedFolder.empty())
        return local;
    return installedFolder / WordListLoader::fileName;
}

// "english - sesotho" and a line end for each row, in UTF-8 with control characters spelled out.
std::string resultLines(const WordStore& store, std::span<const std::size_t> rows)
{
    std::string lines;
    for (const std::size_t row : rows) {
        lines += TerminalText::fromWordList(
            entryPairLine(store.cell(Column::English, row), store.cell(Column::Sesotho, row)));
        lines += '\n';
    }
    return lines;
}

// The lines of a batch of rows, printed a batch at a time, so the text of the hits never has to fit in
// memory at once.
void printRows(const CommandContext& context, const WordStore& store, std::span<const std::size_t> rows)
{
    constexpr std::size_t batchRows = 4096;
    for (std::size_t first = 0; first < rows.size() && context.out(); first += batchRows)
        context.out() << resultLines(store, rows.subspan(first, std::min(batchRows, rows.size() - first)));
}

int run(const Arguments& arguments, const CommandContext& context)
{
    const std::string& query = arguments.operands[0];
    if (query.empty())
        return context.usageError("the query is empty");
    const std::string wordListPath
        = arguments.operands.size() > 1 ? arguments.operands[1] : defaultWordList(BuildInfo::dataFolder).string();
    WordStore store;
    if (!context.runStep(wordListPath, [&] { store = WordListTool::loadWordList(wordListPath); }))
        return WordListTool::exitRefused;
    const Column column = arguments.has("--sesotho") ? Column::Sesotho : Column::English;
    const Match match = arguments.has("--whole-word") ? Match::WholeWord : Match::PartOfWord;
    bool found = false;
    const bool searched = context.runStep(wordListPath, [&] {
        const SearchResult result = searchTypedText(store, query, column, match);
        printRows(context, store, result.rows);
        found = !result.rows.empty();
        if (!arguments.has("--forms"))
            return;
        for (const WordForms::FormsGroup& group : WordForms::formsGroups(store, query, column, result.rows)) {
            std::string line = "Forms of " + TerminalText::fromUtf8(query) + ": ";
            for (std::size_t i = 0; i < group.bases.size(); ++i)
                line += (i > 0 ? ", " : "") + TerminalText::fromWordList(group.bases[i]);
            context.out() << line << '\n';
            printRows(context, store, group.rows);
            found = true;
        }
    });
    if (!searched)
        return WordListTool::exitRefused;
    return found ? WordListTool::exitSuccess : WordListTool::exitRefused;
}

}

ToolCommand ToolCommands::find()
{
    std::string text(help);
    text.replace(text.find("@DATA@"), 6, BuildInfo::dataFolder);
    return { "find", text, { "QUERY", "[LIST]" }, run, { "--sesotho", "--whole-word", "--forms" } };
}
