#include "SourceForm.h"

#include "messages/RefusedLine.h"
#include "messages/TerminalText.h"

#include "text/Cp1252.h"
#include "wordlist/EntryLine.h"
#include "wordlist/WordStore.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char endOfFileByte = 26;

std::string columnText(std::size_t column) { return "column " + std::to_string(column); }

std::string hexByte(unsigned char byte)
{
    std::array<char, 5> text {};
    std::snprintf(text.data(), text.size(), "0x%02X", byte);
    return text.data();
}

// Characters before `offset`, which the codec has already accepted as valid UTF-8.
std::size_t charactersBefore(std::string_view text, std::size_t offset)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

}

namespace SourceForm {

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> all;
    if (text.empty())
        return all;
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    for (;;) {
        const std::size_t end = text.find('\n');
        all.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return all;
        text.remove_prefix(end + 1);
    }
}

EntryView splitEntry(std::string_view line, std::size_t lineNumber)
{
    if (line.find(',') == std::string_view::npos)
        throw RefusedLine(lineNumber, "no comma between the English and the Sesotho term");
    return EntryLine::split(line);
}

std::string lineBytes(std::string_view line, std::size_t lineNumber)
{
    if (line.empty())
        throw RefusedLine(lineNumber, "empty line");
    if (lineNumber == 1 && line.starts_with(byteOrderMark))
        throw RefusedLine(lineNumber, "starts with a UTF-8 byte order mark; save the file without one");

    std::size_t badOffset = 0;
    const std::optional<std::string> bytes = Cp1252::fromUtf8(line, &badOffset);
    if (!bytes) {
        const std::string where = columnText(charactersBefore(line, badOffset) + 1);
        std::size_t pos = badOffset;
        const auto codePoint = Cp1252::decodeUtf8(line, pos);
        if (!codePoint)
            throw RefusedLine(lineNumber,
                where + ": not valid UTF-8 (byte " + hexByte(static_cast<unsigned char>(line[badOffset])) + ")");
        std::array<char, 16> name {};
        std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(*codePoint));
        throw RefusedLine(lineNumber,
            where + ": \"" + TerminalText::fromUtf8(line.substr(badOffset, pos - badOffset)) + "\" (" + name.data()
                + ") has no code page 1252 byte");
    }

    // Every character is one byte now, so a byte's index is its column.
    if (const std::size_t cr = bytes->find('\r'); cr != std::string::npos)
        throw RefusedLine(lineNumber,
            columnText(cr + 1) + ": a CR byte, which would end the line; the source must use LF line ends only");
    if (const std::size_t eof = bytes->find(endOfFileByte); eof != std::string::npos)
        throw RefusedLine(lineNumber, columnText(eof + 1) + ": a byte 26 (Ctrl-Z), which would end the whole file");
    return *bytes;
}

std::string pack(std::string_view source)
{
    if (source.empty())
        throw RefusedLine(1, "the source is empty; its first line must be the heading");

    std::string packed;
    packed.reserve(2 * source.size() + 64);
    std::size_t lineNumber = 0;
    for (const std::string_view line : lines(source)) {
        ++lineNumber;
        const std::string bytes = lineBytes(line, lineNumber);
        if (lineNumber == 1) {
            packed += bytes;
        } else {
            static_cast<void>(splitEntry(bytes, lineNumber));
            packed += EntryLine::scramble(bytes, static_cast<std::uint32_t>(lineNumber));
        }
        packed += "\r\n";
    }
    return packed;
}

std::string unpack(const WordStore& store)
{
    std::string source;
    const auto appendLine = [&source](std::string_view line, std::size_t lineNumber) {
        if (const std::size_t lf = line.find('\n'); lf != std::string_view::npos)
            throw RefusedLine(
                lineNumber, columnText(lf + 1) + ": an LF byte inside the line, which the source form cannot hold");
        source += Cp1252::toUtf8(line);
        source += '\n';
    };
    if (store.rowCount() == 0)
        return source;
    appendLine(store.heading(), WordStore::lineNumberOf(0));
    std::string line;
    for (std::size_t row = WordStore::firstEntryRow; row < store.rowCount(); ++row) {
        line = store.cell(Column::English, row);
        line += ',';
        line += store.cell(Column::Sesotho, row);
        appendLine(line, WordStore::lineNumberOf(row));
    }
    return source;
}

}
