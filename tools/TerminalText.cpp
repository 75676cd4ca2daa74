#include "TerminalText.h"

#include "text/Cp1252.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

// Characters a terminal acts on or draws as nothing: C0 and C1 controls, DEL, and the Unicode format
// characters that steer the direction or joining of the text around them.
bool mustEscape(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x061C || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

void appendEscape(std::string& text, const char* format, unsigned value)
{
    std::array<char, 16> escape {};
    std::snprintf(escape.data(), escape.size(), format, value);
    text += escape.data();
}

}

std::string TerminalText::fromUtf8(std::string_view utf8, std::size_t maxCharacters)
{
    std::string text;
    std::size_t characters = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (characters == maxCharacters) {
            text += "... (" + std::to_string(utf8.size()) + " bytes)";
            break;
        }
        const std::size_t start = pos;
        const std::optional<char32_t> c = Cp1252::decodeUtf8(utf8, pos);
        if (!c) {
            appendEscape(text, "\\x%02X", static_cast<unsigned char>(utf8[pos]));
            ++pos;
        } else if (mustEscape(*c)) {
            appendEscape(text, *c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(*c));
        } else {
            text.append(utf8, start, pos - start);
        }
        ++characters;
    }
    return text;
}

std::string TerminalText::fromWordList(std::string_view bytes, std::size_t maxCharacters)
{
    if (bytes.size() > maxCharacters)
        return fromUtf8(Cp1252::toUtf8(bytes.substr(0, maxCharacters)), maxCharacters) + "... ("
            + std::to_string(bytes.size()) + " bytes)";
    return fromUtf8(Cp1252::toUtf8(bytes), maxCharacters);
}
