#include "Glossary.h"

#include "RefusedLine.h"
#include "TerminalText.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::size_t firstEntryRow = 1;
constexpr std::size_t termShownCharacters = 40;

std::string_view columnName(Column column) { return column == Column::English ? "English" : "Sesotho"; }

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void refuseControls(std::string_view term, Column column, std::size_t lineNumber, std::string_view format)
{
    const auto control = std::find_if(term.begin(), term.end(), [](char c) { return isControl(c); });
    if (control != term.end())
        throw RefusedLine(lineNumber,
            std::string(columnName(column)) + " term \"" + TerminalText::fromWordList(term, termShownCharacters)
                + "\" holds a control character, which a " + std::string(format) + " dictionary cannot hold");
}

std::string collapseSpaces(std::string_view text)
{
    std::string collapsed;
    for (const char c : text) {
        if (c == ' ' && (collapsed.empty() || collapsed.back() == ' '))
            continue;
        collapsed += c;
    }
    while (!collapsed.empty() && collapsed.back() == ' ')
        collapsed.pop_back();
    return collapsed;
}

std::string withoutBrackets(std::string_view text)
{
    std::string kept;
    int depth = 0;
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0)
            kept += c;
    }
    return depth == 0 ? kept : std::string(text);
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}

Glossary makeGlossary(const WordStore& store, Column headwords, const TermLimits& limits)
{
    const Column translations = headwords == Column::English ? Column::Sesotho : Column::English;
    Glossary glossary;
    std::unordered_map<std::string_view, std::size_t> articleOf;
    for (std::size_t row = firstEntryRow; row < store.rowCount(); ++row) {
        const std::size_t lineNumber = row + 1;
        const std::string_view headword = store.cell(headwords, row);
        const std::string_view translation = store.cell(translations, row);
        refuseControls(headword, headwords, lineNumber, limits.formatName);
        refuseControls(translation, translations, lineNumber, limits.formatName);
        if (headword.empty() || translation.empty()) {
            glossary.leftOutLines.push_back(lineNumber);
            continue;
        }
        std::string translationText = Cp1252::toUtf8(translation);
        const auto [found, added] = articleOf.try_emplace(headword, glossary.articles.size());
        if (added) {
            std::string headwordText = Cp1252::toUtf8(headword);
            if (headwordText.size() > limits.maxHeadwordBytes)
                throw RefusedLine(lineNumber,
                    std::string(columnName(headwords)) + " term \""
                        + TerminalText::fromWordList(headword, termShownCharacters) + "\" is "
                        + std::to_string(headwordText.size()) + " bytes long in UTF-8; a "
                        + std::string(limits.formatName) + " headword holds at most "
                        + std::to_string(limits.maxHeadwordBytes));
            GlossaryArticle article;
            article.variants = lookupVariants(headwordText);
            article.headword = std::move(headwordText);
            article.translations.push_back(std::move(translationText));
            glossary.articles.push_back(std::move(article));
            continue;
        }
        std::vector<std::string>& known = glossary.articles[found->second].translations;
        if (std::find(known.begin(), known.end(), translationText) == known.end())
            known.push_back(std::move(translationText));
    }
    return glossary;
}

std::vector<std::string> lookupVariants(std::string_view headword)
{
    std::vector<std::string> variants;
    std::size_t start = 0;
    while (start <= headword.size()) {
        const std::size_t comma = std::min(headword.find(',', start), headword.size());
        std::string variant = collapseSpaces(withoutBrackets(headword.substr(start, comma - start)));
        if (!variant.empty() && variant != headword && std::find(variants.begin(), variants.end(), variant) == variants.end())
            variants.push_back(std::move(variant));
        start = comma + 1;
    }
    return variants;
}

int compareStarDictWords(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}
