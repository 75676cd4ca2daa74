// Writes the texts the web page shares with the desktop window as one JSON object, as the page shows
// them: the window's accelerator marks dropped and the box texts with their full stop. The page's
// build fills its controls from this output, so the page cannot drift from the window.

#include "reference/WindowTexts.h"
#include "search/TermSearch.h"
#include "text/Cp1252.h"
#include "wordlist/IoError.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string jsonString(std::string_view bytes)
{
    std::string out = "\"";
    for (const char character : Cp1252::toUtf8(bytes)) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            out += '\\';
            out += character;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += character;
        }
    }
    return out + '"';
}

// The window's "&Copy" as a page shows it: "Copy" ("&&" stays one "&").
std::string withoutAccelerator(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

std::string shown(std::string_view name, std::string_view text)
{
    if (name == "copyButton")
        return withoutAccelerator(text);
    if (name == "clipboardError")
        return withFullStop(std::string(text));
    return std::string(text);
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lerutapho_page_texts OUTPUT.json\n", stderr);
        return 2;
    }
    std::string out = "{";
    for (const WindowTexts::NamedText& entry : WindowTexts::all)
        out += "\n  " + jsonString(entry.name) + ": " + jsonString(shown(entry.name, entry.text)) + ",";
    out += "\n  \"emptyQueryPrompt\": " + jsonString(emptyQueryPrompt) + ",";
    out += "\n  \"longestShownText\": " + std::to_string(WindowTexts::longestShownText) + "\n}\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fputs(out.c_str(), file) < 0 || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
