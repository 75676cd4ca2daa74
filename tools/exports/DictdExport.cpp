#include "DictdExport.h"

#include "DictzipFile.h"
#include "ExportFolder.h"
#include "Glossary.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct HeaderEntry {
    std::string key;
    std::size_t offset;
    std::size_t length;
};

void appendBase64Number(std::string& text, std::size_t value)
{
    char digitsOut[12];
    std::size_t at = sizeof digitsOut;
    do {
        digitsOut[--at] = digits[value % 64];
        value /= 64;
    } while (value != 0);
    text.append(digitsOut + at, sizeof digitsOut - at);
}

void appendIndexLine(
    std::string& line, std::string_view key, std::size_t offset, std::size_t length, std::string_view word)
{
    line.append(key).append("\t");
    appendBase64Number(line, offset);
    line.append("\t");
    appendBase64Number(line, length);
    if (!word.empty() && word != key)
        line.append("\t").append(word);
    line += '\n';
}

// Every character the look-up forms use, folded as the server folds them, in code point order.
std::string alphabetOf(const Glossary& glossary)
{
    std::vector<char32_t> characters;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (glossary.formBytes()[byte])
            characters.push_back(Cp1252::toUnicode(DictdExport::lowerByte(static_cast<unsigned char>(byte))));
    }
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    std::string text;
    for (const char32_t c : characters)
        Cp1252::appendUtf8(text, c);
    return text;
}

}

std::vector<std::string> DictdExport::fileNames(const std::string& stem)
{
    return { stem + ".index", stem + ".dict.dz", stem + ".dict" };
}

std::string DictdExport::base64Number(std::size_t value)
{
    std::string text;
    appendBase64Number(text, value);
    return text;
}

unsigned char DictdExport::lowerByte(unsigned char byte)
{
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<unsigned char>(byte + 0x20);
    switch (byte) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<unsigned char>(byte + 0x10);
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return byte;
    }
}

std::string DictdExport::foldCase(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = Cp1252::decodeUtf8(utf8, pos);
        if (!c) {
            folded += utf8[pos++];
            continue;
        }
        const std::optional<unsigned char> byte = Cp1252::fromUnicode(*c);
        const std::optional<unsigned char> lower = byte ? std::optional(lowerByte(*byte)) : std::nullopt;
        if (!lower || *lower == *byte)
            folded.append(utf8, start, pos - start);
        else
            Cp1252::appendUtf8(folded, Cp1252::toUnicode(*lower));
    }
    return folded;
}

void DictdExport::write(const Glossary& glossary, const DictionaryInfo& info, ExportFolder& folder)
{
    DictzipFile dict;
    // The database's own entries come first in the text; their index lines go where their keys sort.
    std::vector<HeaderEntry> header;
    const auto addEntry = [&dict, &header](std::string key, std::string_view body, bool withKeyLine) {
        const std::size_t offset = dict.size();
        if (withKeyLine)
            dict.write(key + "\n");
        dict.write(body);
        header.push_back({ std::move(key), offset, dict.size() - offset });
    };
    addEntry("00-database-short", "    " + info.bookName + "\n", true);
    // "dict -i" shows this entry's text as it stands, so it has no headword line.
    std::string about = info.description + "\n";
    if (!info.licence.empty())
        about += "Licence of the word list: " + info.licence + "\n";
    about += "Made on " + info.date + "\n";
    about += info.webAddress + "\n";
    addEntry("00-database-info", about, false);
    addEntry("00-database-url", "    " + info.webAddress + "\n", true);
    addEntry("00-database-utf8", "", true);
    addEntry("00-database-allchars", "", true);
    addEntry("00-database-alphabet", alphabetOf(glossary) + "\n", false);
    std::sort(header.begin(), header.end(), [](const HeaderEntry& a, const HeaderEntry& b) { return a.key < b.key; });

    OutputFile index = folder.create(info.fileStem + ".index");
    auto nextHeader = header.begin();
    std::string article;
    std::string word;
    std::string key;
    std::string line;
    glossary.forEachArticle([&](std::string_view form, std::span<const ArticleLine> lines) {
        word.clear();
        Cp1252::appendAsUtf8(word, form);
        key.clear();
        if (std::none_of(form.begin(), form.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c & 0x80); })) {
            key = word; // most forms are their own lower case
        } else {
            for (const char c : form) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x80)
                    key += static_cast<char>(lowerByte(byte));
                else
                    Cp1252::appendUtf8(key, Cp1252::toUnicode(lowerByte(byte)));
            }
        }
        line.clear();
        for (; nextHeader != header.end() && nextHeader->key < key; ++nextHeader)
            appendIndexLine(line, nextHeader->key, nextHeader->offset, nextHeader->length, {});

        article.clear();
        article.append(word).append("\n");
        for (const ArticleLine& articleLine : lines) {
            article.append("    ");
            appendArticleLine(article, articleLine);
            article.append("\n");
        }
        appendIndexLine(line, key, dict.size(), article.size(), word);
        dict.write(article);
        index.write(line);
    });
    line.clear();
    for (; nextHeader != header.end(); ++nextHeader)
        appendIndexLine(line, nextHeader->key, nextHeader->offset, nextHeader->length, {});
    index.write(line);
    index.finish();
    OutputFile dictFile = folder.create(info.fileStem + ".dict.dz");
    dict.finishInto(dictFile);
    dictFile.finish();
}
