#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Text from a word list or a source file made safe to print on one terminal line: control characters,
// bidirectional and other invisible format characters and bytes that are not UTF-8 are spelled out
// as escapes, so a term can neither move the cursor, reorder the rest of the line nor hide itself.
namespace TerminalText {

inline constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// UTF-8 text (invalid sequences allowed), cut after `maxCharacters` characters with a note of its
// full size in bytes.
[[nodiscard]] std::string fromUtf8(std::string_view utf8, std::size_t maxCharacters = unlimited);

// Word list bytes (code page 1252), likewise.
[[nodiscard]] std::string fromWordList(std::string_view bytes, std::size_t maxCharacters = unlimited);

}
