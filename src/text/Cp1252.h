#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Word list text is 8-bit code page 1252. These convert between its bytes and Unicode code points
// and UTF-8, so the window and the maintainer tool decode and encode in one place.
namespace Cp1252 {

// Every byte has a code point: the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same number, so nothing is ever lost.
[[nodiscard]] char32_t toUnicode(unsigned char byte);

// A C0 control byte or DEL: the ASCII controls, such as TAB, CR and LF.
[[nodiscard]] constexpr bool isAsciiControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// One of the five bytes the code page leaves unassigned, read as C1 control characters.
[[nodiscard]] constexpr bool isUnassigned(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// The byte for a code point, or nothing when the code page has no byte for it.
[[nodiscard]] std::optional<unsigned char> fromUnicode(char32_t codePoint);

[[nodiscard]] std::string toUtf8(std::string_view bytes);

// Appends the UTF-8 form of code page 1252 bytes.
void appendAsUtf8(std::string& out, std::string_view bytes);

// How many bytes the UTF-8 form of code page 1252 bytes takes.
[[nodiscard]] std::size_t utf8Size(std::string_view bytes);

// Writes the UTF-8 form of a code point (up to U+10FFFF) to `out`, which has room for 4 bytes;
// returns how many bytes it wrote.
std::size_t encodeUtf8(char32_t codePoint, char* out);

// Appends the UTF-8 form of a code point (up to U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes the UTF-8 sequence at `pos` and moves `pos` past it. Nothing, with `pos` unchanged, for a
// malformed, truncated or overlong sequence, a surrogate, or a value past U+10FFFF.
[[nodiscard]] std::optional<char32_t> decodeUtf8(std::string_view utf8, std::size_t& pos);

// UTF-8 to code page 1252 bytes. Nothing when the text is not valid UTF-8 or holds a character the
// code page cannot store; `badOffset` then receives the byte offset of the first offending character.
[[nodiscard]] std::optional<std::string> fromUtf8(std::string_view utf8, std::size_t* badOffset = nullptr);

}
