#include "ToolCommand.h"

#include "CommandContext.h"
#include "WordListTool.h"
#include "files/FileBytes.h"
#include "files/ReplacementRules.h"
#include "source/SourceForm.h"
#include "source/TopicFolder.h"

#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view help = R"(Usage: lerutapho-wordlist pack SOURCE OUTPUT

Writes the word list file OUTPUT from SOURCE, a UTF-8 text file or a topic
folder.

A SOURCE file has LF line ends (a final one is optional) and no byte order mark:
  line 1          the heading, e.g. "Lerutapho word list 1.0"
  further lines   English,Sesotho
The first comma splits an entry; later commas belong to the Sesotho term.

A SOURCE folder holds heading.txt (the heading line) and one file per topic:
every other *.txt file, with the same line rules and one English,Sesotho entry
a line; lines starting with "#" and blank lines are skipped. The heading comes
first, then the entries of all topics sorted by the code page 1252 bytes of
the English term, then of the Sesotho term: the bytes the dictionary holds.
That order differs from UTF-8 order only for the characters code page 1252
keeps at 0x80 to 0x9F, such as s with caron, which sorts before e with acute.
Each English term is listed once; to give it two meanings, add the sense in
brackets: "aunt (father's sister),rakgadi".

OUTPUT gets CR LF line ends, the heading as plain code page 1252 text and every
entry scrambled with filler bytes chosen by its line number, so the same source
always packs to the same bytes.

Refused, naming the line and the reason, with nothing written: an empty line;
an entry line without a comma; text that is not UTF-8; a byte order mark; a
character that code page 1252 cannot store; a CR or a byte 26 inside a line.
From a folder every faulty line is named as FILE:LINE, and also: an entry with
an empty term, the same entry twice, and an English term given two different
Sesotho terms (both places named). An OUTPUT inside the SOURCE folder is
refused: it would overwrite a topic, or be read as one the next time.
)";

// A folder is packed like a file; its faults are each reported at their own file and line.
int run(const Arguments& arguments, const CommandContext& context)
{
    const std::vector<std::string>& files = arguments.operands;
    std::error_code notAFolder;
    if (std::filesystem::is_directory(files[0], notAFolder)) {
        // Its own output would overwrite one of its topics now, or be read as one the next time.
        if (ReplacementRules::isInside(files[1], files[0])) {
            context.reportError(files[1], "is inside the source folder; name an output outside it");
            return WordListTool::exitRefused;
        }
        return context.convertFile(files[0], files[1], [](const std::string& path) { return TopicFolder::pack(path); });
    }
    return context.convertFile(
        files[0], files[1], [](const std::string& path) { return SourceForm::pack(FileBytes::readAll(path)); });
}

}

ToolCommand ToolCommands::pack()
{
    return { "pack", std::string(help).append(WordListTool::outputHelp), { "SOURCE", "OUTPUT" }, run };
}
