#pragma once

#include <iosfwd>
#include <span>
#include <string>

// The command line of lerutapho-wordlist: pack, unpack, check, find and export. Output goes to `out`, errors and
// refusals to `err`; the result is the process's exit status.
namespace WordListTool {

inline constexpr int exitSuccess = 0;
inline constexpr int exitRefused = 1; // input refused or a file that cannot be read or written
inline constexpr int exitUsage = 2;

// `arguments` without the program name.
[[nodiscard]] int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}
