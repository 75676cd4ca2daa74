#include "TerminalText.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

// The Unicode format characters: they steer the direction, joining or shaping of the text around
// them or hide text altogether, and draw as nothing themselves; with them the line and paragraph
// separators, which a terminal may take for a line end.
bool isFormatCharacter(char32_t c)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    constexpr std::array<Range, 21> formatCharacters { {
        { 0x00AD, 0x00AD },
        { 0x0600, 0x0605 },
        { 0x061C, 0x061C },
        { 0x06DD, 0x06DD },
        { 0x070F, 0x070F },
        { 0x0890, 0x0891 },
        { 0x08E2, 0x08E2 },
        { 0x180E, 0x180E },
        { 0x200B, 0x200F },
        { 0x2028, 0x202E },
        { 0x2060, 0x2064 },
        { 0x2066, 0x206F },
        { 0xFEFF, 0xFEFF },
        { 0xFFF9, 0xFFFB },
        { 0x110BD, 0x110BD },
        { 0x110CD, 0x110CD },
        { 0x13430, 0x1343F },
        { 0x1BCA0, 0x1BCA3 },
        { 0x1D173, 0x1D17A },
        { 0xE0001, 0xE0001 },
        { 0xE0020, 0xE007F },
    } };
    for (const Range& range : formatCharacters) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

// Characters a terminal acts on or draws as nothing: C0 and C1 controls, DEL and the format characters.
bool mustEscape(char32_t c)
{
    // Printable ASCII, by far the most common, is settled before the table of format characters.
    if (c >= 0x20 && c < 0x7F)
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isFormatCharacter(c);
}

void appendEscape(std::string& text, const char* format, unsigned value)
{
    std::array<char, 16> escape {};
    std::snprintf(escape.data(), escape.size(), format, value);
    text += escape.data();
}

void appendCut(std::string& text, std::size_t fullSize)
{
    text += "... (" + std::to_string(fullSize) + (fullSize == 1 ? " byte)" : " bytes)");
}

}

std::string TerminalText::fromUtf8(std::string_view utf8, std::size_t maxCharacters)
{
    std::string text;
    std::size_t characters = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (characters == maxCharacters) {
            appendCut(text, utf8.size());
            break;
        }
        const std::size_t start = pos;
        const std::optional<char32_t> c = Cp1252::decodeUtf8(utf8, pos);
        if (!c) {
            appendEscape(text, "\\x%02X", static_cast<unsigned char>(utf8[pos]));
            ++pos;
        } else if (*c == '\\') {
            text += "\\\\";
        } else if (mustEscape(*c)) {
            appendEscape(
                text, *c < 0x80 ? "\\x%02X" : (*c <= 0xFFFF ? "\\u%04X" : "\\U%08X"), static_cast<unsigned>(*c));
        } else {
            text.append(utf8, start, pos - start);
        }
        ++characters;
    }
    return text;
}

std::string TerminalText::fromWordList(std::string_view bytes, std::size_t maxCharacters)
{
    std::string text;
    text.reserve(std::min(bytes.size(), maxCharacters));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == maxCharacters) {
            appendCut(text, bytes.size());
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += static_cast<char>(byte);
            continue;
        }
        const char32_t c = Cp1252::toUnicode(byte);
        if (c == '\\')
            text += "\\\\";
        else if (mustEscape(c))
            appendEscape(text, "\\x%02X", byte);
        else
            Cp1252::appendUtf8(text, c);
    }
    return text;
}
