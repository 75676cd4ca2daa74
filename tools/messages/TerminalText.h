#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Text from a word list, a source file or a file name made safe to print on one terminal line: control
// characters, bidirectional and other invisible format characters and bytes that are not UTF-8 are
// spelled out as escapes (\xNN for a byte, \uNNNN for a character, \\ for a backslash itself), so a
// term can neither move the cursor, reorder the rest of the line nor hide itself, and an escape
// printed can always be told from the same letters in the text.
namespace TerminalText {

inline constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// How much of a term a message or a report line shows; a longer term is cut there, with its size.
inline constexpr std::size_t termLength = 80;

// UTF-8 text (invalid sequences allowed). Text longer than `maxCharacters` characters is cut after
// that many, followed by "... (N bytes)" giving its full size in bytes.
[[nodiscard]] std::string fromUtf8(std::string_view utf8, std::size_t maxCharacters = unlimited);

// Word list bytes (code page 1252), likewise; a control byte or an unassigned byte is shown as the
// byte it is (\xNN), so the escape names what the file holds.
[[nodiscard]] std::string fromWordList(std::string_view bytes, std::size_t maxCharacters = unlimited);

}
