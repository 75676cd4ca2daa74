#include "ToolCommand.h"

#include "CommandContext.h"
#include "WordListTool.h"
#include "exports/ExportFormats.h"
#include "files/OutputPlace.h"
#include "files/RefusedFile.h"
#include "files/ReplacementRules.h"
#include "messages/ErrorText.h"
#include "messages/RefusedLine.h"
#include "messages/TerminalText.h"

#include "wordlist/IoError.h"
#include "wordlist/WordStore.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view help = R"help(Usage: lerutapho-wordlist export [--licence=TEXT] FORMAT LIST OUTDIR

Writes the word list file LIST into the folder OUTDIR (made if missing) in
the form other programs read, and names each file it wrote. FORMAT is one of:

  stardict  two StarDict dictionaries, each in a folder of its own:
            OUTDIR/lerutapho-en-st (English to Sesotho) and
            OUTDIR/lerutapho-st-en, with .ifo, .idx and .dict.dz
  dictd     the same two as databases for a DICT server, in the same two
            folders: .index and .dict.dz
  tsv       OUTDIR/lerutapho.tsv: the header row English<TAB>Sesotho, then
            one row per entry, for scripts and flash-card programs; every
            term exactly as in the list
  ods       OUTDIR/lerutapho.ods: the same rows as a spreadsheet whose cells
            are all text, so no term is read as a formula or a number
            ("-mmalwa", "=x", "+27" stay as they are)

A dictionary has one article per look-up form, holding every entry the form
belongs to: the term itself, each alternative of a comma list ("hwetla,
lehwetla"), each without its notes in brackets ("aunt" finds all three
aunts, each with its sense), without a leading "to " or "ho " ("walk"
finds "to walk") and without a leading "-" ("ntle" finds "-ntle"). A line
names a longer term and its translation apart: "to walk — ho tsamaya";
there each is cut after 80 characters ("…"), so a line with thousands of
alternatives is not repeated in full in each of their articles. Entries with an empty term are left out, with a warning
naming their lines. --licence=TEXT names the word list's licence in the
dictionaries' descriptions; they are dated SOURCE_DATE_EPOCH or today.

Refused, naming the line, with nothing written: for stardict and dictd, a
term holding a control character (TAB, line end, ...); for stardict, a
headword longer than 255 bytes in UTF-8; for dictd, a look-up form starting
with 00-database or 00database (in any case, however punctuated), which the
server would read as one of its settings; for ods, a control character other
than TAB and line ends. In the TSV file a term holding a TAB, a line end or a
double quote is written in double quotes, with each double quote doubled.

Both dictionaries are written in full into hidden folders beside their
places and then swapped in, each with one rename, so a failure or an
interruption leaves the old dictionaries exactly as they were. A folder in
place is replaced only when it is yours and holds nothing but your files of
the same format and the index caches StarDict programs write (.idx.oft and
the like), checked again at the moment of the swap: a file that arrived
meanwhile stops the export and stays, with the old dictionary. The hidden
folder of an export that was killed is never read as a dictionary and is
removed by the next export. Exports into one folder run one after the other
(the later one waits, saying so). LIST itself is never replaced. The TSV and
ODS files are written under a temporary name and renamed, and replace only a
regular file of yours.

Symbolic links on the way are followed, except one in a folder that anyone
may write (such as /tmp, with its sticky bit) that belongs neither to you nor
to the folder's owner: that is refused, whatever the system's own protected
links setting, as another user could have planted it.
)help";

// The lines of entries left out for an empty term, the first few by number.
void warnLeftOut(const std::vector<std::size_t>& lines, const std::string& wordListPath, const CommandContext& context)
{
    constexpr std::size_t linesNamed = 10;
    for (std::size_t i = 0; i < lines.size() && i < linesNamed; ++i)
        context.reportError(wordListPath, "line " + std::to_string(lines[i]) + ": left out, as it has an empty term");
    if (lines.size() > linesNamed)
        context.reportError(
            wordListPath, std::to_string(lines.size() - linesNamed) + " more entries with an empty term left out");
}

// Makes the output folder when it is missing; returns whether it is a folder now. A failure is given in the
// system's words: the dictionary's own ("Invalid filename") do not fit a folder to be made.
bool makeFolder(const std::filesystem::path& folder, const CommandContext& context)
{
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error))
        && !std::filesystem::exists(folder, error)) {
        context.reportError(
            folder, "a symbolic link to a folder that does not exist (I/O error " + std::to_string(ENOENT) + ")");
        return false;
    }
    try {
        (void)OutputPlaces::openFolder(folder, OutputPlaces::Missing::Make);
    } catch (const RefusedFile& refused) {
        context.reportError(folder, refused.what());
        return false;
    } catch (const IoError& failure) {
        const int number = failure.systemError();
        context.reportError(folder, std::string(std::strerror(number)) + " (I/O error " + std::to_string(number) + ")");
        return false;
    }
    return true;
}

// An output that is the list itself, or a dictionary folder that holds it, is refused before anything is
// written; returns whether it was.
bool refusesInputItself(
    const std::string& wordListPath, const std::filesystem::path& folder, const CommandContext& context)
{
    for (const std::string_view name : { ExportFormats::tableFile, ExportFormats::spreadsheetFile }) {
        if (context.refusesInputItself(wordListPath, folder / name))
            return true;
    }
    for (const std::string_view name : ExportFormats::dictionaryFolders) {
        if (ReplacementRules::isInside(wordListPath, folder / name)) {
            context.reportError(folder / name, "holds the input file itself; name another output folder");
            return true;
        }
    }
    return false;
}

int run(const Arguments& arguments, const CommandContext& context)
{
    const std::string& formatName = arguments.operands[0];
    const std::string& wordListPath = arguments.operands[1];
    const std::filesystem::path folder(arguments.operands[2]);
    const std::optional<ExportFormats::Format> format = ExportFormats::formatNamed(formatName);
    if (!format)
        return context.usageError("unknown format \"" + TerminalText::fromUtf8(formatName, TerminalText::termLength)
            + "\" (stardict, dictd, tsv or ods)");

    WordStore store;
    if (!context.runStep(wordListPath, [&] { store = WordListTool::loadWordList(wordListPath); }))
        return WordListTool::exitRefused;
    if (refusesInputItself(wordListPath, folder, context) || !makeFolder(folder, context))
        return WordListTool::exitRefused;
    ExportFormats::Details details { arguments.value("--licence=") };
    details.waiting = [&context](const std::filesystem::path& shared) {
        context.reportError(shared, "another export into this folder is running; waiting for it to end");
    };
    ExportFormats::Export made;
    // A failure concerns the list (a refused term) or the output being written, which the export names.
    std::filesystem::path concerned;
    if (!context.runStep(wordListPath, [&] {
            try {
                made = ExportFormats::write(*format, store, folder, details, concerned);
            } catch (const RefusedLine&) {
                throw;
            } catch (...) {
                if (concerned.empty())
                    throw;
                throw FailureAt { concerned, std::current_exception() };
            }
        }))
        return WordListTool::exitRefused;
    warnLeftOut(made.leftOutLines, wordListPath, context);
    for (const std::filesystem::path& path : made.written)
        context.out() << "Wrote " << ErrorText::fileName(path) << '\n';
    return WordListTool::exitSuccess;
}

}

ToolCommand ToolCommands::exportList()
{
    return { "export", std::string(help), { "FORMAT", "LIST", "OUTDIR" }, run, { "--licence=" } };
}
