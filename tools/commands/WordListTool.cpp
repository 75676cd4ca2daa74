#include "WordListTool.h"

#include "CommandContext.h"
#include "ToolCommand.h"
#include "messages/ErrorText.h"
#include "messages/TerminalText.h"

#include "BuildInfo.h"
#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string_view>
#include <vector>

using WordListTool::exitRefused;
using WordListTool::exitSuccess;
using WordListTool::programName;
using WordListTool::usageError;

namespace {

constexpr std::string_view toolHelp = R"help(Usage: lerutapho-wordlist COMMAND ARGUMENTS...

Makes, inspects, searches and exports the dictionary's word list file
(mantswe.tlo).

Commands:
  pack SOURCE OUTPUT   write a word list file from its UTF-8 source file or
                       topic folder
  unpack FILE OUTPUT   write the UTF-8 source form of a word list file
  check FILE           report what the dictionary will make of a word list file
  find QUERY [LIST]    look a term up as the dictionary's search does
  export FORMAT LIST OUTDIR
                       write the list for StarDict or DICT programs, or as a
                       table or a spreadsheet (FORMAT stardict, dictd, tsv
                       or ods)

"lerutapho-wordlist COMMAND --help" describes a command.

Errors go to standard error, naming the file and, for a faulty line, its
number. A failure of the system is given in the dictionary's words where it
has them ("File not found", "File access denied"), otherwise in the system's
with the number the dictionary would show, e.g. "No space left on device (I/O
error 28)"; memory running out is reported against the file being worked on.
Terms and file names are shown with control characters, invisible format
characters and bytes that are not UTF-8 escaped (\x1B, \u202E, a backslash as
\\), and a term is cut after 80 characters, with its full size.

Options:
  --help      show this help
  --version   show the version

Exit status: 0 done, 1 input refused, a file that cannot be read or written
or nothing found, 2 wrong command line. Output that did not all arrive (a
full disk, a closed standard output) is a failure too.
)help";

const std::vector<ToolCommand>& commands()
{
    static const std::vector<ToolCommand> all {
        ToolCommands::pack(),
        ToolCommands::unpack(),
        ToolCommands::check(),
        ToolCommands::find(),
        ToolCommands::exportList(),
    };
    return all;
}

// Whether the number of operands given is one the command takes: all but the optional ones, at least.
bool operandCountFits(const ToolCommand& command, std::size_t given)
{
    const auto required = static_cast<std::size_t>(std::count_if(command.operands.begin(), command.operands.end(),
        [](std::string_view operand) { return !operand.starts_with('['); }));
    return given >= required && given <= command.operands.size();
}

// "expects SOURCE OUTPUT, got 1 argument".
int wrongOperandCount(const ToolCommand& command, std::size_t given, const CommandContext& context)
{
    std::string expected;
    for (const std::string_view operand : command.operands)
        expected.append(" ").append(operand);
    return context.usageError(
        "expects" + expected + ", got " + std::to_string(given) + " argument" + (given == 1 ? "" : "s"));
}

// Sorts the command's arguments into operands and its own options ("--" ends the options), answers
// --help, and runs the command when the command line fits it.
int runCommand(const ToolCommand& command, std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    const CommandContext context(command.name, out, err);
    Arguments given;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--help") {
            out << command.help;
            return exitSuccess;
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            const auto known = [&argument](std::string_view flag) {
                return argument == flag || (flag.ends_with('=') && argument.starts_with(flag));
            };
            if (std::none_of(command.flags.begin(), command.flags.end(), known))
                return context.usageError(
                    "unknown option " + TerminalText::fromUtf8(argument, TerminalText::termLength));
            given.flags.push_back(argument);
        } else {
            given.operands.push_back(argument);
        }
    }
    if (!operandCountFits(command, given.operands.size()))
        return wrongOperandCount(command, given.operands.size(), context);
    return command.action(given, context);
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
    const auto command
        = std::find_if(all.begin(), all.end(), [&first](const ToolCommand& c) { return c.name == first; });
    if (command == all.end())
        return usageError(
            err, "unknown command \"" + TerminalText::fromUtf8(first, TerminalText::termLength) + "\"", helpHint);
    return runCommand(*command, arguments.subspan(1), out, err);
}

}

namespace WordListTool {

int usageError(std::ostream& err, std::string_view message, std::string_view helpHint)
{
    err << programName << ": " << message << "\nTry \"" << helpHint << "\".\n";
    return exitUsage;
}

WordStore loadWordList(const std::string& path)
{
    WordStore store;
    WordListLoader::load(store, std::filesystem::path(path));
    return store;
}

int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    return withOutputWritten(runTool(arguments, out, err), out, err);
}

}
