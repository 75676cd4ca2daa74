#include "TermSearch.h"

#include "text/Cp1252.h"

#include <algorithm>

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
    const std::string_view haystack = column.bytes.substr(0, end);
    std::size_t pos = column.starts[firstEntryRow];
    std::size_t row = firstEntryRow;
    while (end - pos >= query.size()) {
        const std::size_t hit = haystack.find(query, pos);
        if (hit == std::string_view::npos)
            break;
        row = rowHolding(column.starts, rowCount, row, hit);
        const std::size_t termStart = column.starts[row];
        const std::size_t termEnd = column.starts[row + 1];
        const bool accepted = hit + query.size() <= termEnd
            && (match == Match::PartOfWord || boundedBySpaces(column.bytes, termStart, termEnd, hit, query.size()));
        if (accepted) {
            rows.push_back(row);
            pos = termEnd;
        } else {
            pos = hit + 1;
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
