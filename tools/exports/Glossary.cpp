#include "Glossary.h"

#include "DictdExport.h"
#include "messages/RefusedLine.h"
#include "messages/TerminalText.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

namespace {

std::string_view columnName(Column column) { return column == Column::English ? "English" : "Sesotho"; }

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Comparing code page 1252 bytes as the UTF-8 they stand for: UTF-8 orders as code points do, so each
// byte is replaced by its place among all 256 bytes ordered by code point. `primary` is that place after
// the order's case folding, `secondary` before it; words compare by primary places, then length, then
// secondary places.
struct ByteRanks {
    std::array<unsigned char, 256> primary;
    std::array<unsigned char, 256> secondary;
};

ByteRanks ranksFor(FormOrder order)
{
    std::array<unsigned char, 256> byCodePoint {};
    for (std::size_t i = 0; i < 256; ++i)
        byCodePoint[i] = static_cast<unsigned char>(i);
    std::sort(byCodePoint.begin(), byCodePoint.end(),
        [](unsigned char a, unsigned char b) { return Cp1252::toUnicode(a) < Cp1252::toUnicode(b); });
    ByteRanks ranks {};
    for (std::size_t place = 0; place < 256; ++place)
        ranks.secondary[byCodePoint[place]] = static_cast<unsigned char>(place);
    for (std::size_t byte = 0; byte < 256; ++byte) {
        const auto folded = order == FormOrder::StarDict
            ? static_cast<unsigned char>(asciiLower(static_cast<char>(byte)))
            : DictdExport::lowerByte(static_cast<unsigned char>(byte));
        ranks.primary[byte] = ranks.secondary[folded];
    }
    return ranks;
}

int compareRanked(const ByteRanks& ranks, std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    // Equal bytes have equal places, so the places are read from the first differing byte on.
    const std::size_t differing = static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin()).first - a.begin());
    for (std::size_t i = differing; i < common; ++i) {
        const unsigned char x = ranks.primary[static_cast<unsigned char>(a[i])];
        const unsigned char y = ranks.primary[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (differing == common)
        return 0;
    const unsigned char x = ranks.secondary[static_cast<unsigned char>(a[differing])];
    const unsigned char y = ranks.secondary[static_cast<unsigned char>(b[differing])];
    return x < y ? -1 : 1;
}

// The first eight primary places of a word as one number that orders as the words do; byte 0 never
// occurs in a term, so the zero padding of a shorter word orders it first.
std::uint64_t rankedPrefix(const ByteRanks& ranks, std::string_view word)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < word.size() ? ranks.primary[static_cast<unsigned char>(word[i])] : 0u);
    return prefix;
}

// Whether a DICT server would take the form for one of its settings (00-database-short,
// 00-database-plugin, 00databaseutf8, ...): spaces and punctuation are left aside and case folded, so
// no spelling of one gets through.
bool isServerWord(std::string_view form)
{
    constexpr std::string_view reserved = "00database";
    std::size_t matched = 0;
    for (const char c : form) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && !std::isalnum(byte))
            continue;
        if (asciiLower(c) != reserved[matched])
            return false;
        if (++matched == reserved.size())
            return true;
    }
    return false;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}

bool isExportControl(unsigned char byte) { return Cp1252::isAsciiControl(byte) || Cp1252::isUnassigned(byte); }

// Forms made by taking out brackets or spaces are kept here, in blocks that never move.
class Glossary::Arena {
public:
    std::string_view keep(std::string_view text)
    {
        if (m_blocks.empty() || m_used + text.size() > m_blockSize) {
            const std::size_t size = std::max(m_blockSize, text.size());
            m_blocks.push_back(std::make_unique<char[]>(size));
            m_used = 0;
            if (text.size() > m_blockSize) {
                std::memcpy(m_blocks.back().get(), text.data(), text.size());
                m_used = m_blockSize; // a block of its own, full
                return { m_blocks.back().get(), text.size() };
            }
        }
        char* at = m_blocks.back().get() + m_used;
        std::memcpy(at, text.data(), text.size());
        m_used += text.size();
        return { at, text.size() };
    }

private:
    static constexpr std::size_t m_blockSize = 1 << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = 0;
};

// One look-up form of one entry. 24 bytes, as a list of millions of entries makes millions of them.
struct Glossary::Pair {
    static constexpr std::uint32_t borrowedBit = 0x80000000u; // the form is short for a longer headword
    static constexpr std::uint32_t foldedBit = 0x40000000u; // the order's case folding changes the form
    static constexpr std::uint32_t sizeBits = foldedBit - 1;

    std::uint64_t prefix;
    const char* form;
    std::uint32_t sizeAndFlags;
    std::uint32_t row;

    [[nodiscard]] std::uint32_t size() const { return sizeAndFlags & sizeBits; }
    [[nodiscard]] std::string_view text() const { return { form, size() }; }
    // Whether the form is the entry's own headword; those entries come first in the form's article.
    [[nodiscard]] bool isOwn() const { return (sizeAndFlags & borrowedBit) == 0; }
    // Whether two pairs' forms are equal, from the pairs alone where they can tell: a form of up to eight
    // bytes that folding leaves as it is lies wholly in the prefix. The forms are read only otherwise, as
    // reading them costs a cache miss each in a large list.
    [[nodiscard]] bool sameFormAs(const Pair& other) const
    {
        if (prefix != other.prefix || size() != other.size())
            return false;
        if (form == other.form || (size() <= 8 && ((sizeAndFlags | other.sizeAndFlags) & foldedBit) == 0))
            return true;
        return text() == other.text();
    }
};

namespace {

// A term's look-up forms, each once, the term first; forms that are not a run of the term's own bytes
// go to `keep`.
template <typename Keep>
void collectForms(std::string_view term, Column column, std::vector<std::string_view>& forms, Keep keep)
{
    forms.clear();
    // A few forms are compared one by one; a term of many alternatives goes through a set, so that it
    // takes time in step with its length.
    constexpr std::size_t mostComparedOneByOne = 32;
    std::unordered_set<std::string_view> seen;
    const auto add = [&forms, &seen](std::string_view form) {
        if (form.empty())
            return;
        if (forms.size() < mostComparedOneByOne) {
            if (std::find(forms.begin(), forms.end(), form) != forms.end())
                return;
        } else {
            if (seen.empty())
                seen.insert(forms.begin(), forms.end());
            if (!seen.insert(form).second)
                return;
        }
        forms.push_back(form);
    };
    add(term);
    // The whole term and each alternative of a comma list, without notes in brackets and extra spaces.
    const auto addPlain = [&add, &keep](std::string_view text) {
        if (text.find_first_of("()") == std::string_view::npos && text.find("  ") == std::string_view::npos) {
            add(trimmed(text));
            return;
        }
        std::string kept;
        int depth = 0;
        for (const char c : text) {
            if (c == '(')
                ++depth;
            else if (c == ')' && depth > 0)
                --depth;
            else if (depth == 0 && !(c == ' ' && (kept.empty() || kept.back() == ' ')))
                kept += c;
        }
        if (depth != 0) // an unclosed bracket is no note
            return;
        const std::string_view plain = trimmed(kept);
        if (plain.empty())
            return;
        const std::size_t at = text.find(plain);
        add(at != std::string_view::npos ? text.substr(at, plain.size()) : keep(plain));
    };
    // A comma list is looked up by its alternatives; brackets and "to " are taken from each of those.
    const bool isList = term.find(',') != std::string_view::npos;
    if (isList) {
        std::size_t start = 0;
        while (start <= term.size()) {
            const std::size_t comma = std::min(term.find(',', start), term.size());
            addPlain(term.substr(start, comma - start));
            start = comma + 1;
        }
    } else {
        addPlain(term);
    }
    const std::string_view infinitive = column == Column::English ? "to " : "ho ";
    for (std::size_t i = isList ? 1 : 0, count = forms.size(); i < count; ++i) {
        if (forms[i].starts_with(infinitive))
            add(trimmed(forms[i].substr(infinitive.size())));
    }
    // A stem written with its leading hyphen ("-ntle", "-a bona") is also found without it.
    for (std::size_t i = isList ? 1 : 0, count = forms.size(); i < count; ++i) {
        if (forms[i].size() > 1 && forms[i].front() == '-')
            add(trimmed(forms[i].substr(1)));
    }
}

}

std::vector<std::string> lookupForms(std::string_view term, Column column)
{
    std::vector<std::string> kept;
    kept.reserve(16);
    std::vector<std::string_view> forms;
    collectForms(
        term, column, forms, [&kept](std::string_view form) -> std::string_view { return kept.emplace_back(form); });
    return { forms.begin(), forms.end() };
}

Glossary::Glossary(const WordStore& store, Column headwords, const TermLimits& limits, FormOrder order)
    : m_store(store)
    , m_headwords(headwords)
    , m_order(order)
    , m_arena(std::make_unique<Arena>())
{
    const Column translations = headwords == Column::English ? Column::Sesotho : Column::English;
    const ByteRanks ranks = ranksFor(order);
    const auto refuse = [](std::size_t lineNumber, Column column, std::string_view term, const std::string& why) {
        throw RefusedLine(lineNumber,
            std::string(columnName(column)) + " term \"" + TerminalText::fromWordList(term, TerminalText::termLength)
                + "\" " + why);
    };
    const auto refuseControls = [&](std::size_t lineNumber, Column column, std::string_view term) {
        if (std::any_of(
                term.begin(), term.end(), [](char c) { return isExportControl(static_cast<unsigned char>(c)); }))
            refuse(lineNumber, column, term,
                "holds a control character, which a " + std::string(limits.formatName) + " dictionary cannot hold");
    };

    if (store.rowCount() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many entries for an export (more than 4,294,967,295)");
    m_pairs.reserve(store.rowCount());
    std::vector<std::string_view> forms;
    // Room for two forms a term at once: a large block is only given memory where it is written, so
    // the room a list of fewer forms leaves unused costs nothing, while growing by copies costs a copy
    // of the pairs made so far and the page faults of the new block.
    m_pairs.reserve(2 * store.rowCount());
    for (std::size_t row = WordStore::firstEntryRow; row < store.rowCount(); ++row) {
        const std::size_t lineNumber = WordStore::lineNumberOf(row);
        const std::string_view headword = store.cell(headwords, row);
        const std::string_view translation = store.cell(translations, row);
        refuseControls(lineNumber, headwords, headword);
        refuseControls(lineNumber, translations, translation);
        if (headword.empty() || translation.empty()) {
            m_leftOutLines.push_back(lineNumber);
            continue;
        }
        if (const std::size_t size = Cp1252::utf8Size(headword); size > limits.maxHeadwordBytes)
            refuse(lineNumber, headwords, headword,
                "is " + std::to_string(size) + " bytes long in UTF-8; a " + std::string(limits.formatName)
                    + " headword holds at most " + std::to_string(limits.maxHeadwordBytes));
        if (headword.size() > Pair::sizeBits)
            throw std::length_error("a term too long for an export (1 GiB or more)");
        collectForms(headword, headwords, forms, [this](std::string_view form) { return m_arena->keep(form); });
        for (const std::string_view form : forms) {
            if (limits.refuseServerWords && isServerWord(form))
                refuse(lineNumber, headwords, headword,
                    "would be read by a DICT server as one of its own settings (a headword starting with "
                    "00-database or 00database)");
            for (const char c : form)
                m_formBytes[static_cast<unsigned char>(c)] = true;
            const bool own = form.data() == headword.data() && form.size() == headword.size();
            const bool folded = std::any_of(form.begin(), form.end(), [&ranks](char c) {
                return ranks.primary[static_cast<unsigned char>(c)] != ranks.secondary[static_cast<unsigned char>(c)];
            });
            m_pairs.push_back({ rankedPrefix(ranks, form), form.data(),
                static_cast<std::uint32_t>(form.size()) | (own ? 0 : Pair::borrowedBit)
                    | (folded ? Pair::foldedBit : 0),
                static_cast<std::uint32_t>(row) });
        }
    }

    // By form; within a form the entries whose headword it is first, then by headword and line.
    std::sort(m_pairs.begin(), m_pairs.end(), [this, &ranks](const Pair& a, const Pair& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (!a.sameFormAs(b)) {
            if (const int order = compareRanked(ranks, a.text(), b.text()); order != 0)
                return order < 0;
        }
        if (a.isOwn() != b.isOwn())
            return a.isOwn();
        // Two entries whose own headword the form is have that same headword.
        if (!a.isOwn()) {
            const int order = compareRanked(ranks, m_store.cell(m_headwords, a.row), m_store.cell(m_headwords, b.row));
            if (order != 0)
                return order < 0;
        }
        return a.row < b.row;
    });
}

Glossary::~Glossary() = default;

void Glossary::forEachArticle(
    const std::function<void(std::string_view form, std::span<const ArticleLine> lines)>& visit) const
{
    const Column translations = m_headwords == Column::English ? Column::Sesotho : Column::English;
    std::vector<ArticleLine> lines;
    std::unordered_set<std::string_view> seen;
    const WordStore::ColumnBytes headwordColumn = m_store.columnBytes(m_headwords);
    const WordStore::ColumnBytes translationColumn = m_store.columnBytes(translations);
    const auto cellOf = [](const WordStore::ColumnBytes& column, std::size_t row) {
        return column.bytes.substr(column.starts[row], column.starts[row + 1] - column.starts[row]);
    };
    // The pairs are in the forms' order, their terms anywhere in the store: what a pair a little further on
    // will read is fetched ahead, so that it is in the cache by then.
    const auto fetchAhead = [&](std::size_t at) {
        if (at + 16 < m_pairs.size()) {
            const std::size_t row = m_pairs[at + 16].row;
            __builtin_prefetch(m_pairs[at + 16].form);
            __builtin_prefetch(&headwordColumn.starts[row]);
            __builtin_prefetch(&translationColumn.starts[row]);
        }
        if (at + 8 < m_pairs.size()) {
            const std::size_t row = m_pairs[at + 8].row;
            __builtin_prefetch(headwordColumn.bytes.data() + headwordColumn.starts[row]);
            __builtin_prefetch(translationColumn.bytes.data() + translationColumn.starts[row]);
        }
    };
    std::size_t first = 0;
    while (first < m_pairs.size()) {
        const std::string_view form = m_pairs[first].text();
        lines.clear();
        std::size_t next = first;
        std::string_view currentHeadword;
        std::size_t headwordStart = 0;
        for (; next < m_pairs.size() && m_pairs[next].sameFormAs(m_pairs[first]); ++next) {
            fetchAhead(next);
            const std::size_t row = m_pairs[next].row;
            const std::string_view headword = cellOf(headwordColumn, row);
            const std::string_view translation = cellOf(translationColumn, row);
            if (next == first || headword != currentHeadword) {
                currentHeadword = headword;
                headwordStart = lines.size();
                if (!seen.empty()) // clearing costs the whole bucket table, even when it is empty
                    seen.clear();
            }
            // Each translation once per headword; a long run of one headword is checked through a set.
            const std::size_t count = lines.size() - headwordStart;
            bool repeated = false;
            if (count < 8) {
                repeated = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(headwordStart), lines.end(),
                    [translation](const ArticleLine& line) { return line.translation == translation; });
            } else {
                if (seen.empty())
                    for (std::size_t i = headwordStart; i < lines.size(); ++i)
                        seen.insert(lines[i].translation);
                repeated = !seen.insert(translation).second;
            }
            if (repeated)
                continue;
            lines.push_back({ m_pairs[next].isOwn() ? std::string_view() : headword, translation });
        }
        visit(form, lines);
        first = next;
    }
}

namespace {

// A term of an article line, cut after mostShownInLine characters (code page 1252 has a byte each).
void appendShortened(std::string& out, std::string_view term)
{
    if (term.size() <= mostShownInLine) {
        Cp1252::appendAsUtf8(out, term);
        return;
    }
    Cp1252::appendAsUtf8(out, trimmed(term.substr(0, mostShownInLine)));
    out += "\u2026"; // …
}

}

void appendArticleLine(std::string& out, const ArticleLine& line)
{
    if (line.headword.empty()) {
        Cp1252::appendAsUtf8(out, line.translation);
        return;
    }
    appendShortened(out, line.headword);
    out += " \u2014 "; // —
    appendShortened(out, line.translation);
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
