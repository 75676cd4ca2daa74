#include "ErrorText.h"

#include "TerminalText.h"

#include "wordlist/IoError.h"

#include <cstring>

namespace ErrorText {

std::string describe(const IoError& error)
{
    if (error.kind() != IoErrorKind::System)
        return error.what();
    // The dictionary has no words of its own for this one, so the system says what it means.
    return std::string(std::strerror(error.systemError())) + " (" + error.what() + ")";
}

std::string fileName(const std::filesystem::path& path) { return TerminalText::fromUtf8(path.native()); }

}
