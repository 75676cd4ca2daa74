#include "TermSearch.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t firstEntryRow = 1;

bool boundedBySpaces(std::string_view bytes, std::size_t termStart, std::size_t termEnd, std::size_t hit,
    std::size_t length)
{
    const bool wordStarts = hit == termStart || bytes[hit - 1] == ' ';
    const bool wordEnds = hit + length == termEnd || bytes[hit + length] == ' ';
    return wordStarts && wordEnds;
}

// Scans the column's bytes for the query in one pass rather than term by term, so the cost is that
// of a plain substring scan. An occurrence that runs over a term's end, or (whole word) is not
// bounded by spaces, is skipped; the row is listed once, at its first accepted occurrence.
std::vector<std::size_t> rowsContaining(const WordStore::ColumnBytes &column, std::string_view query, Match match)
{
    std::vector<std::size_t> rows;
    const std::size_t rowCount = column.starts.size() - 1;
    if (rowCount <= firstEntryRow)
        return rows;

    const char *base = column.bytes.data();
    const std::size_t end = column.starts[rowCount];
    std::size_t pos = column.starts[firstEntryRow];
    std::size_t row = firstEntryRow;
    while (end - pos >= query.size()) {
        const void *found = ::memmem(base + pos, end - pos, query.data(), query.size());
        if (!found)
            break;
        const auto hit = static_cast<std::size_t>(static_cast<const char *>(found) - base);
        // The last row whose term starts at or before the hit holds it; empty terms share a start
        // with the next row and are passed over.
        row = static_cast<std::size_t>(
            std::upper_bound(column.starts.begin() + row + 1, column.starts.begin() + rowCount, hit)
            - column.starts.begin() - 1);
        const std::size_t termStart = column.starts[row];
        const std::size_t termEnd = column.starts[row + 1];
        const bool accepted = hit + query.size() <= termEnd
            && (match == Match::PartOfWord
                || boundedBySpaces(column.bytes, termStart, termEnd, hit, query.size()));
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

SearchResult searchTerms(const WordStore &store, Query query, Column column, Match match)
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
