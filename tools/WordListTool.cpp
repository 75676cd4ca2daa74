#include "WordListTool.h"

#include "ErrorText.h"
#include "FileBytes.h"
#include "RefusedLine.h"
#include "SourceForm.h"
#include "TerminalText.h"
#include "TopicFolder.h"
#include "WordListCheck.h"

#include "BuildInfo.h"
#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <new>
#include <ostream>
#include <string_view>
#include <vector>

using WordListTool::exitRefused;
using WordListTool::exitSuccess;
using WordListTool::exitUsage;

namespace {

constexpr std::string_view programName = "lerutapho-wordlist";

constexpr std::string_view toolHelp = R"(Usage: lerutapho-wordlist COMMAND ARGUMENTS...

Makes and inspects the dictionary's word list file (mantswe.tlo).

Commands:
  pack SOURCE OUTPUT   write a word list file from its UTF-8 source file or
                       topic folder
  unpack FILE OUTPUT   write the UTF-8 source form of a word list file
  check FILE           report what the dictionary will make of a word list file

"lerutapho-wordlist COMMAND --help" describes a command.

Options:
  --help      show this help
  --version   show the version

Exit status: 0 done, 1 input refused or a file that cannot be read or written,
2 wrong command line.
)";

constexpr std::string_view packHelp = R"(Usage: lerutapho-wordlist pack SOURCE OUTPUT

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
Sesotho terms (both places named).
)";

constexpr std::string_view unpackHelp = R"(Usage: lerutapho-wordlist unpack FILE OUTPUT

Reads the word list file FILE exactly as the dictionary does and writes its
UTF-8 source form to OUTPUT: the heading, then every entry as English,Sesotho,
each line ending in LF. Packing that output gives FILE back byte for byte when
FILE was written by "pack".

A stored line without a comma comes back with a leading comma: the dictionary
reads both as an empty English term. A line holding an LF byte is refused, as
the source form cannot hold it; "check" still reports on such a file.
)";

constexpr std::string_view checkHelp = R"(Usage: lerutapho-wordlist check FILE

Reads the word list file FILE exactly as the dictionary does and reports its
heading, its number of entries, the caption the window will show, duplicate
entries, entries that can never be found (an empty English or Sesotho term),
and warnings: terms with a leading or trailing space or a control character,
and English terms listed more than once.

Exit status 1 when the file cannot be read or has duplicates or entries that
can never be found; warnings alone leave it at 0.
)";

struct Command {
    std::string_view name;
    std::string_view help;
    std::vector<std::string_view> operands;
    std::function<int(std::span<const std::string>, std::ostream&, std::ostream&)> action;
};

void reportError(std::ostream& err, std::string_view command, const std::string& file, std::string_view message)
{
    err << programName << ": " << command << ": " << ErrorText::fileName(file) << ": " << message << '\n';
}

// Memory running out is reported like the dictionary reports it, as an error of the file being worked on.
std::string outOfMemory() { return ErrorText::describe(IoError::fromErrno(ENOMEM)); }

WordStore loadWordList(const std::string& path)
{
    WordStore store;
    WordListLoader::load(store, std::filesystem::path(path));
    return store;
}

// Reads one file, turns it into the other form and writes it; a refusal or an input/output error is
// reported against the file it concerns, and nothing is written unless the conversion succeeded.
int convertFile(std::string_view command, const std::string& inputPath, const std::string& outputPath,
    const std::function<std::string(const std::string&)>& convert, std::ostream& err)
{
    if (FileBytes::sameFile(inputPath, outputPath)) {
        reportError(err, command, outputPath, "is the input file itself; name another output file");
        return exitRefused;
    }
    std::string converted;
    try {
        converted = convert(inputPath);
    } catch (const RefusedLine& refused) {
        reportError(err, command, inputPath, refused.what());
        return exitRefused;
    } catch (const IoError& error) {
        reportError(err, command, inputPath, ErrorText::describe(error));
        return exitRefused;
    } catch (const std::bad_alloc&) {
        reportError(err, command, inputPath, outOfMemory());
        return exitRefused;
    }
    try {
        FileBytes::writeReplacing(outputPath, converted);
    } catch (const IoError& error) {
        reportError(err, command, outputPath, ErrorText::describe(error));
        return exitRefused;
    } catch (const std::bad_alloc&) {
        reportError(err, command, outputPath, outOfMemory());
        return exitRefused;
    }
    return exitSuccess;
}

// A folder is packed like a file, except that every faulty line is reported, each at its own file
// and line, before giving up.
int packTopicFolder(std::span<const std::string> files, std::ostream& err)
{
    try {
        return convertFile(
            "pack", files[0], files[1], [](const std::string& path) { return TopicFolder::pack(path); }, err);
    } catch (const RefusedTopics& refused) {
        for (const TopicProblem& problem : refused.problems())
            reportError(err, "pack", problem.place, problem.reason);
        if (const std::size_t count = refused.problems().size(); count > 1)
            reportError(err, "pack", files[0], std::to_string(count) + " problems, nothing written");
        return exitRefused;
    }
}

int pack(std::span<const std::string> files, std::ostream&, std::ostream& err)
{
    std::error_code notAFolder;
    if (std::filesystem::is_directory(files[0], notAFolder))
        return packTopicFolder(files, err);
    return convertFile(
        "pack", files[0], files[1], [](const std::string& path) { return SourceForm::pack(FileBytes::readAll(path)); },
        err);
}

int unpack(std::span<const std::string> files, std::ostream&, std::ostream& err)
{
    return convertFile(
        "unpack", files[0], files[1], [](const std::string& path) { return SourceForm::unpack(loadWordList(path)); },
        err);
}

int check(std::span<const std::string> files, std::ostream& out, std::ostream& err)
{
    const std::string& wordListPath = files[0];
    try {
        const WordStore store = loadWordList(wordListPath);
        const WordListReport report = WordListCheck::examine(store);
        WordListCheck::print(report, store, out);
        return report.isClean() ? exitSuccess : exitRefused;
    } catch (const IoError& error) {
        reportError(err, "check", wordListPath, ErrorText::describe(error));
        return exitRefused;
    } catch (const std::bad_alloc&) {
        reportError(err, "check", wordListPath, outOfMemory());
        return exitRefused;
    }
}

const std::vector<Command>& commands()
{
    static const std::vector<Command> all {
        { "pack", packHelp, { "SOURCE", "OUTPUT" }, pack },
        { "unpack", unpackHelp, { "FILE", "OUTPUT" }, unpack },
        { "check", checkHelp, { "FILE" }, check },
    };
    return all;
}

int usageError(std::ostream& err, std::string_view message, std::string_view helpHint)
{
    err << programName << ": " << message << "\nTry \"" << helpHint << "\".\n";
    return exitUsage;
}

int runCommand(const Command& command, std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    const std::string helpHint = std::string(programName) + " " + std::string(command.name) + " --help";
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--help") {
            out << command.help;
            return exitSuccess;
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            return usageError(err,
                std::string(command.name) + ": unknown option "
                    + TerminalText::fromUtf8(argument, TerminalText::termLength),
                helpHint);
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.size() != command.operands.size()) {
        std::string expected;
        for (const std::string_view operand : command.operands)
            expected.append(" ").append(operand);
        return usageError(err,
            std::string(command.name) + ": expects" + expected + ", got " + std::to_string(operands.size())
                + " argument" + (operands.size() == 1 ? "" : "s"),
            helpHint);
    }
    return command.action(operands, out, err);
}

// What a command prints is its result, so output that did not all arrive (a full disk, a closed
// standard output) turns its status into a failure.
int withOutputWritten(int status, std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return status;
    const int error = errno;
    err << programName << ": standard output: "
        << (error != 0 ? ErrorText::describe(IoError::fromErrno(error)) : std::string("the output was not written"))
        << '\n';
    return exitRefused;
}

int runTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    const std::string helpHint = std::string(programName) + " --help";
    if (arguments.empty())
        return usageError(err, "no command given", helpHint);
    const std::string& first = arguments.front();
    if (first == "--help") {
        out << toolHelp;
        return exitSuccess;
    }
    if (first == "--version") {
        out << programName << ' ' << BuildInfo::version << '\n';
        return exitSuccess;
    }
    const auto& all = commands();
    const auto command = std::find_if(all.begin(), all.end(), [&first](const Command& c) { return c.name == first; });
    if (command == all.end())
        return usageError(
            err, "unknown command \"" + TerminalText::fromUtf8(first, TerminalText::termLength) + "\"", helpHint);
    return runCommand(*command, arguments.subspan(1), out, err);
}

}

namespace WordListTool {

int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    return withOutputWritten(runTool(arguments, out, err), out, err);
}

}
