#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One entry of the word list: the English term, then the Sesotho term.
struct EntryView {
    std::string_view english;
    std::string_view sesotho;
};

namespace EntryLine {

// An entry line is stored with one filler byte ahead of every real byte: the real text is the bytes
// at even positions (counting from 1), and a final odd byte is a filler too.
[[nodiscard]] std::string unscramble(std::string_view stored);
void appendUnscrambled(std::string& out, std::string_view stored);

// The stored form of an entry line. Fillers vary with `seed` and the position, are the same for the
// same input, and are printable ASCII, so never a line end or a byte 26.
[[nodiscard]] std::string scramble(std::string_view text, std::uint32_t seed);

// Cuts a line at its first comma; further commas belong to the Sesotho term and no space is trimmed.
// A line without a comma is all Sesotho term.
[[nodiscard]] EntryView split(std::string_view line);

}
