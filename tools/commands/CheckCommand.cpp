#include "ToolCommand.h"

#include "CommandContext.h"
#include "WordListCheck.h"
#include "WordListTool.h"

#include "wordlist/WordStore.h"

#include <string_view>

namespace {

constexpr std::string_view help = R"(Usage: lerutapho-wordlist check FILE

Reads the word list file FILE exactly as the dictionary does and reports its
heading, its number of entries, the caption the window will show, duplicate
entries, entries that can never be found (an empty English or Sesotho term),
and warnings: terms with a leading or trailing space or a control character,
and English terms listed more than once.

Exit status 1 when the file cannot be read or has duplicates or entries that
can never be found; warnings alone leave it at 0.
)";

int run(const Arguments& arguments, const CommandContext& context)
{
    const std::string& wordListPath = arguments.operands[0];
    bool clean = false;
    const bool read = context.runStep(wordListPath, [&] {
        const WordStore store = WordListTool::loadWordList(wordListPath);
        const WordListReport report = WordListCheck::examine(store);
        WordListCheck::print(report, store, context.out());
        clean = report.isClean();
    });
    return read && clean ? WordListTool::exitSuccess : WordListTool::exitRefused;
}

}

ToolCommand ToolCommands::check() { return { "check", std::string(help), { "FILE" }, run }; }
