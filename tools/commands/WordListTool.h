#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

class WordStore;

// The command line of lerutapho-wordlist: pack, unpack, check, find and export. Output goes to `out`, errors and
// refusals to `err`; the result is the process's exit status.
namespace WordListTool {

inline constexpr int exitSuccess = 0;
inline constexpr int exitRefused = 1; // input refused or a file that cannot be read or written
inline constexpr int exitUsage = 2;

// `arguments` without the program name.
[[nodiscard]] int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

inline constexpr std::string_view programName = "lerutapho-wordlist";

// How pack and unpack write OUTPUT, appended to their help.
inline constexpr std::string_view outputHelp = R"(
OUTPUT is written under a temporary name and renamed into place, so a failure
leaves an old OUTPUT as it was. It must be a new file or a regular file of
your own that you may write: another user's file is refused even when anyone
may write it (replacing it would make you its owner), and so are a device,
FIFO or socket and the input itself. A symbolic link is followed; a replaced
file keeps its permissions and its group. When the tool fails or is ended by
Ctrl-C, SIGTERM, SIGHUP or the file size limit, the temporary file is removed
(a signal still ends the tool with that signal's usual status).
)";

// "lerutapho-wordlist: MESSAGE" and a pointer to the help that explains the command line; returns the
// status of a wrong command line.
int usageError(std::ostream& err, std::string_view message, std::string_view helpHint);

// The dictionary's own reader, as the window reads its list.
[[nodiscard]] WordStore loadWordList(const std::string& path);

}
