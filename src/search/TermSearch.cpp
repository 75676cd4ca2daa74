#include "TermSearch.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t firstEntryRow = 1;

bool boundedBySpaces(
    std::string_view bytes, std::size_t termStart, std::size_t termEnd, std::size_t hit, std::size_t length)
{
    const bool wordStarts = hit == termStart || bytes[hit - 1] == ' ';
    const bool wordEnds = hit + length == termEnd || bytes[hit + length] == ' ';
    return wordStarts && wordEnds;
}

// The row whose term holds byte `hit`: the last row, from `from` on, whose term starts at or before it
// (empty terms share their start with the next row and are passed over). Hits mostly lie a few rows
// on, so gallop forward before the binary search.
std::size_t rowHolding(std::span<const std::size_t> starts, std::size_t rowCount, std::size_t from, std::size_t hit)
{
    std::size_t low = from;
    std::size_t high = from + 1;
    for (std::size_t step = 1; high < rowCount && starts[high] <= hit; step *= 2) {
        low = high;
        high = low + step;
    }
    high = std::min(high, rowCount);
    return static_cast<std::size_t>(
        std::upper_bound(starts.begin() + low + 1, starts.begin() + high, hit) - starts.begin() - 1);
}

// Finds the occurrences of a query in a text, in order, overlapping ones included, in time linear in
// the text and the query together, however the two repeat themselves. A fresh search uses memmem
// (glibc's is linear, and fast on ordinary queries); after an occurrence the caller rejected, the
// search goes on from the bytes already matched (Knuth-Morris-Pratt) rather than starting again one
// byte on, which would compare the same bytes over and over.
class OccurrenceFinder {
public:
    OccurrenceFinder(std::string_view text, std::string_view query)
        : m_text(text)
        , m_query(query)
    {
    }

    // The first occurrence starting at or after `from`, or npos.
    std::size_t firstFrom(std::size_t from)
    {
        if (from > m_text.size() || m_text.size() - from < m_query.size())
            return std::string_view::npos;
        const void* found = ::memmem(m_text.data() + from, m_text.size() - from, m_query.data(), m_query.size());
        if (!found)
            return std::string_view::npos;
        m_last = static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data());
        return m_last;
    }

    // The next occurrence after the one found last, or npos.
    std::size_t next()
    {
        const std::vector<std::size_t>& border = borders();
        std::size_t matched = border[m_query.size()];
        std::size_t pos = m_last + m_query.size();
        for (;;) {
            // With nothing matched, no work is carried over and memmem is the faster way on.
            if (matched == 0)
                return firstFrom(pos);
            if (pos == m_text.size())
                return std::string_view::npos;
            const char byte = m_text[pos++];
            while (matched > 0 && byte != m_query[matched])
                matched = border[matched];
            if (byte == m_query[matched])
                ++matched;
            if (matched == m_query.size()) {
                m_last = pos - matched;
                return m_last;
            }
        }
    }

private:
    // border[k]: the length of the longest proper prefix of the query's first k bytes that is also
    // their suffix. Built the first time an occurrence is rejected.
    const std::vector<std::size_t>& borders()
    {
        if (m_border.empty()) {
            m_border.assign(m_query.size() + 1, 0);
            std::size_t length = 0;
            for (std::size_t k = 1; k < m_query.size(); ++k) {
                while (length > 0 && m_query[k] != m_query[length])
                    length = m_border[length];
                if (m_query[k] == m_query[length])
                    ++length;
                m_border[k + 1] = length;
            }
        }
        return m_border;
    }

    std::string_view m_text;
    std::string_view m_query;
    std::size_t m_last = 0;
    std::vector<std::size_t> m_border;
};

// Scans the column's bytes for the query in one pass rather than term by term, so the cost is that
// of a plain substring scan. An occurrence that runs over a term's end, or (whole word) is not
// bounded by spaces, is skipped; the row is listed once, at its first accepted occurrence.
std::vector<std::size_t> rowsContaining(const WordStore::ColumnBytes& column, std::string_view query, Match match)
{
    std::vector<std::size_t> rows;
    const std::size_t rowCount = column.starts.size() - 1;
    if (rowCount <= firstEntryRow)
        return rows;

    const std::size_t end = column.starts[rowCount];
    OccurrenceFinder finder(column.bytes.substr(0, end), query);
    std::size_t row = firstEntryRow;
    std::size_t hit = finder.firstFrom(column.starts[firstEntryRow]);
    while (hit != std::string_view::npos) {
        row = rowHolding(column.starts, rowCount, row, hit);
        const std::size_t termStart = column.starts[row];
        const std::size_t termEnd = column.starts[row + 1];
        const bool accepted = hit + query.size() <= termEnd
            && (match == Match::PartOfWord || boundedBySpaces(column.bytes, termStart, termEnd, hit, query.size()));
        if (accepted) {
            rows.push_back(row);
            hit = finder.firstFrom(termEnd);
        } else {
            hit = finder.next();
        }
    }
    return rows;
}

}

SearchResult searchTerms(const WordStore& store, Query query, Column column, Match match)
{
    SearchResult result;
    if (query.bytes.empty()) {
        result.message = "Please enter a word or part of a word";
    } else {
        std::string_view bytes = query.bytes;
        if (match == Match::PartOfWord && column == Column::English && bytes.size() > 2 && bytes.back() == 's')
            bytes.remove_suffix(1);
        if (query.representable)
            result.rows = rowsContaining(store.columnBytes(column), bytes, match);
        if (result.rows.empty())
            result.message = "No entries found.";
    }
    result.statusText = "Entries found: " + std::to_string(result.rows.size());
    return result;
}

SearchResult searchTypedText(const WordStore& store, std::string_view typedUtf8, Column column, Match match)
{
    const std::optional<std::string> bytes = Cp1252::fromUtf8(typedUtf8);
    const Query query { bytes ? std::string_view(*bytes) : typedUtf8, bytes.has_value() };
    return searchTerms(store, query, column, match);
}
