#pragma once

#include <filesystem>
#include <string>

class IoError;

// Errors in words for the maintainer at a terminal.
namespace ErrorText {

// The dictionary's own message where it names the failure ("File not found", "File access denied");
// for any other system error the system's description with the number the window would show, e.g.
// "No space left on device (I/O error 28)".
[[nodiscard]] std::string describe(const IoError& error);

// A file name as given, made safe to print (see TerminalText); never shortened, so it can be found.
[[nodiscard]] std::string fileName(const std::filesystem::path& path);

}
