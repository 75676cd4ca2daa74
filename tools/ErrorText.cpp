#include "ErrorText.h"

#include "TerminalText.h"

#include "wordlist/IoError.h"

#include <cstring>

namespace ErrorText {

std::string describe(const IoError& error)
{
    const std::string message = error.what();
    if (message != "I/O error " + std::to_string(error.code()))
        return message;
    // The code is the system's error number here, so the system can say what it means.
    return std::string(std::strerror(error.code())) + " (" + message + ")";
}

std::string fileName(const std::filesystem::path& path) { return TerminalText::fromUtf8(path.native()); }

}
