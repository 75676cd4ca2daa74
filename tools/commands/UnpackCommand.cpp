#include "ToolCommand.h"

#include "CommandContext.h"
#include "WordListTool.h"
#include "source/SourceForm.h"

#include "wordlist/WordStore.h"

#include <string_view>

namespace {

constexpr std::string_view help = R"(Usage: lerutapho-wordlist unpack FILE OUTPUT

Reads the word list file FILE exactly as the dictionary does and writes its
UTF-8 source form to OUTPUT: the heading, then every entry as English,Sesotho,
each line ending in LF. Packing that output gives FILE back byte for byte when
FILE was written by "pack". A file from elsewhere comes back as the
dictionary reads it, not byte for byte: packing it chooses its filler bytes
anew.

A stored line without a comma comes back with a leading comma: the dictionary
reads both as an empty English term. A line holding an LF byte is refused, as
the source form cannot hold it; "check" still reports on such a file.
)";

int run(const Arguments& arguments, const CommandContext& context)
{
    const std::vector<std::string>& files = arguments.operands;
    return context.convertFile(files[0], files[1],
        [](const std::string& path) { return SourceForm::unpack(WordListTool::loadWordList(path)); });
}

}

ToolCommand ToolCommands::unpack()
{
    return { "unpack", std::string(help).append(WordListTool::outputHelp), { "FILE", "OUTPUT" }, run };
}
