#include "WordListLoader.h"

#include "ByteSource.h"
#include "EntryLine.h"
#include "IoError.h"
#include "LineReader.h"
#include "WordStore.h"

#include <algorithm>
#include <new>

namespace WordListLoader {

namespace {

    // Beyond this a column grows as it fills rather than being reserved up front.
    constexpr std::size_t largestReservation = std::size_t { 256 } * 1024 * 1024;

    void loadLines(WordStore& store, ByteSource& source)
    {
        LineReader reader(source);
        if (reader.atEnd())
            return;

        const std::string_view heading = reader.readLine();
        store.setHeading(heading);
        const EntryView headingTerms = EntryLine::split(heading);
        store.appendRow(headingTerms.english, headingTerms.sesotho);

        if (const auto size = source.sizeHint()) {
            try {
                store.reserveTermBytes(std::min(*size / 2 + 1, largestReservation));
            } catch (const std::bad_alloc&) {
                // Too little room to reserve: the columns grow as they fill, and keep what fits.
            }
        }

        std::string line;
        while (!reader.atEnd()) {
            line.clear();
            EntryLine::appendUnscrambled(line, reader.readLine());
            const EntryView terms = EntryLine::split(line);
            store.appendRow(terms.english, terms.sesotho);
        }
    }

}

void load(WordStore& store, ByteSource& source)
{
    try {
        loadLines(store, source);
    } catch (const std::bad_alloc&) {
        // A list too large for memory is reported like any other failed read, keeping what fitted,
        // rather than ending the program.
        throw IoError::outOfMemory();
    }
}

void load(WordStore& store, const std::filesystem::path& path)
{
    FileSource file(path);
    load(store, file);
}

std::string summaryCaption(const WordStore& store, std::size_t longestHeading)
{
    std::string caption(std::string_view(store.heading()).substr(0, longestHeading));
    return caption + entryCountText(store);
}

std::string entryCountText(const WordStore& store)
{
    return " - " + std::to_string(2 * store.rowCount()) + " entries.";
}

}
