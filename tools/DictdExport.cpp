#include "DictdExport.h"

#include "Glossary.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <tuple>

namespace {

constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

char32_t lowerCase(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    switch (c) {
    case 0x0152: // Œ
    case 0x0160: // Š
    case 0x017D: // Ž
        return c + 1;
    case 0x0178: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

struct IndexLine {
    std::string_view key;
    std::string_view word; // empty for the database's own entries, which show their key
    std::size_t offset;
    std::size_t length;
};

bool needsFolding(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
        [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
}

std::string indexText(std::vector<IndexLine>& lines)
{
    std::sort(lines.begin(), lines.end(), [](const IndexLine& a, const IndexLine& b) {
        return std::tie(a.key, a.word, a.offset) < std::tie(b.key, b.word, b.offset);
    });
    std::string text;
    for (const IndexLine& line : lines) {
        text.append(line.key).append("\t").append(DictdExport::base64Number(line.offset));
        text.append("\t").append(DictdExport::base64Number(line.length));
        if (!line.word.empty() && line.word != line.key)
            text.append("\t").append(line.word);
        text += '\n';
    }
    return text;
}

}

std::string DictdExport::base64Number(std::size_t value)
{
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 64]);
        value /= 64;
    } while (value != 0);
    return text;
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
        const char32_t lower = lowerCase(*c);
        if (lower == *c)
            folded.append(utf8, start, pos - start);
        else
            Cp1252::appendUtf8(folded, lower);
    }
    return folded;
}

std::vector<ExportFile> DictdExport::write(const Glossary& glossary, const DictionaryInfo& info)
{
    std::string dict;
    std::vector<IndexLine> index;
    const auto addEntry = [&dict, &index](std::string_view headword, std::string_view body) {
        const std::size_t offset = dict.size();
        dict.append(headword).append("\n").append(body);
        index.push_back({ headword, {}, offset, dict.size() - offset });
    };
    addEntry("00-database-short", "    " + info.bookName + "\n");
    addEntry("00-database-info", "    " + info.description + "\n");
    addEntry("00-database-url", "    " + info.webAddress + "\n");
    addEntry("00-database-utf8", "");
    addEntry("00-database-allchars", "");

    // Most forms are their own lower case; the others get theirs here, in strings that stay in place.
    std::deque<std::string> foldedForms;
    const auto keyOf = [&foldedForms](std::string_view form) -> std::string_view {
        return needsFolding(form) ? std::string_view(foldedForms.emplace_back(foldCase(form))) : form;
    };
    index.reserve(index.size() + glossary.articles.size());
    for (const GlossaryArticle& article : glossary.articles) {
        const std::size_t offset = dict.size();
        dict.append(article.headword).append("\n");
        for (const std::string_view translation : article.translations)
            dict.append("    ").append(translation).append("\n");
        const std::size_t length = dict.size() - offset;
        index.push_back({ keyOf(article.headword), article.headword, offset, length });
        for (const std::string& variant : article.variants)
            index.push_back({ keyOf(variant), variant, offset, length });
    }

    std::vector<ExportFile> files;
    files.push_back({ info.fileStem + ".index", indexText(index) });
    files.push_back({ info.fileStem + ".dict", std::move(dict) });
    return files;
}
