// The web page's way into the core: a few C functions over numbers and UTF-8 texts, called by the
// page's script. Every rule of the dictionary stays in the core; this file only keeps the open word
// list and the last search's listed rows between calls, turns word list bytes into the page's UTF-8,
// and names the browser's failures in the core's error codes.

#include "forms/FormGroups.h"
#include "forms/WordForms.h"
#include "reference/NounClasses.h"
#include "reference/WindowTexts.h"
#include "search/EntryCopy.h"
#include "search/TermSearch.h"
#include "text/Cp1252.h"
#include "wordlist/ByteSource.h"
#include "wordlist/IoError.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <emscripten.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Copies up to `size` bytes from `offset` on of the file the page has read (held by the script as
// Module.fileBytes) into `buffer`; returns how many.
// clang-format off
EM_JS(std::size_t, copyFileBytes, (char* buffer, std::size_t size, std::size_t offset), {
    const bytes = Module.fileBytes;
    const count = Math.max(0, Math.min(size, bytes.length - offset));
    HEAPU8.set(bytes.subarray(offset, offset + count), buffer);
    return count;
});
// clang-format on

// The file the page read, handed to the line reader a buffer at a time like a file on disk.
class PageFileSource final : public ByteSource {
public:
    explicit PageFileSource(std::size_t size)
        : m_size(size)
    {
    }

    std::size_t read(std::span<char> buffer) override
    {
        const std::size_t count = copyFileBytes(buffer.data(), buffer.size(), m_offset);
        m_offset += count;
        return count;
    }
    [[nodiscard]] std::optional<std::size_t> sizeHint() const override { return m_size; }

private:
    std::size_t m_size;
    std::size_t m_offset = 0;
};

// A cell or caption shows at most this many characters, then "…", as in the desktop window: a term of
// megabytes would hold up the page's layout. Copying still takes the whole term.
constexpr std::size_t longestShownText = WindowTexts::longestShownText;

// A row of the result list: an entry of the store, or a line that names the entries below it.
struct ListedRow {
    std::size_t storeRow = 0;
    // Where the row is a line of text rather than an entry: its index in Page::lines.
    std::optional<std::size_t> line;
};

struct Page {
    WordStore store;
    // Each column's whole words, gathered at its first forms search after a list is opened, so that a
    // forms search costs no pass over the column (a tenth of a second on a list of a million lines).
    std::array<std::unique_ptr<WordForms::WholeWords>, 2> wholeWords;
    SearchResult hits;
    std::vector<ListedRow> rows;
    std::vector<std::string> lines; // in UTF-8
    // The text the last call returned, kept until the next call.
    std::string text;
};

Page& page()
{
    static Page state;
    return state;
}

const char* returned(std::string text)
{
    page().text = std::move(text);
    return page().text.c_str();
}

// The bytes as shown: a longer text is cut and ends in "…" (byte 133 in code page 1252).
std::string shownBytes(std::string_view bytes)
{
    if (bytes.size() <= longestShownText)
        return std::string(bytes);
    return std::string(bytes.substr(0, longestShownText)) + '\x85';
}

std::string shownText(std::string_view bytes) { return Cp1252::toUtf8(shownBytes(bytes)); }

// A listed entry's term, or an empty term past the rows or on a line, as the window's result list
// reads an empty row.
std::string_view hitTerm(std::size_t index, Column column)
{
    const Page& state = page();
    if (index >= state.rows.size() || state.rows[index].line)
        return {};
    return state.store.cell(column, state.rows[index].storeRow);
}

void clearList()
{
    Page& state = page();
    state.hits = {};
    state.rows.clear();
    state.lines.clear();
}

// What the browser reported of a file it could not read, in the core's error codes: the one place
// where the page's failures get their numbers, so that no number of the browser's runtime reaches
// the user.
int readFailureCode(std::string_view name)
{
    if (name == "NotFoundError")
        return IoError::fromErrno(ENOENT).code();
    // The browser could not hold the file's bytes.
    if (name == "RangeError" || name == "NotReadableError:memory")
        return IoError::outOfMemory().code();
    return IoError::fromErrno(EACCES).code();
}

// WebAssembly memory holds at most 2 GiB: a larger list cannot be stored.
constexpr double largestList = 2147483648.0;

Column columnFrom(int column) { return column == 0 ? Column::English : Column::Sesotho; }

}

extern "C" {

// Reads a word list of `size` bytes from Module.fileBytes. 0 when it loaded and replaced the open
// list; otherwise the read error's code, and the open list stays.
EMSCRIPTEN_KEEPALIVE int lerutapho_load(std::size_t size)
{
    WordStore store;
    PageFileSource source(size);
    try {
        WordListLoader::load(store, source);
    } catch (const IoError& error) {
        return error.code();
    } catch (const std::bad_alloc&) {
        return IoError::outOfMemory().code();
    }
    page().wholeWords = {};
    page().store = std::move(store);
    clearList();
    return 0;
}

// The code of the error a file of `size` bytes meets before it is read: 0 when it may fit.
EMSCRIPTEN_KEEPALIVE int lerutapho_size_error(double size)
{
    return size >= largestList ? IoError::outOfMemory().code() : 0;
}

// The code of the error for what the browser reported of a file it could not read (the name of its
// exception, in UTF-8).
EMSCRIPTEN_KEEPALIVE int lerutapho_read_error(const char* name, std::size_t size)
{
    return readFailureCode(std::string_view(name, size));
}

// The box text of a read error's code.
EMSCRIPTEN_KEEPALIVE const char* lerutapho_error_text(int code) { return returned(IoError(code).boxText()); }

// The caption in two parts, the list's heading as shown and the count of entries, so that a long
// heading is cut and the count still shows.
EMSCRIPTEN_KEEPALIVE const char* lerutapho_caption_heading() { return returned(shownText(page().store.heading())); }
EMSCRIPTEN_KEEPALIVE const char* lerutapho_caption_count()
{
    return returned(WordListLoader::entryCountText(page().store));
}

// Below the exact hits, the entries of the base forms the typed word is a form of ("kgethilwe" of
// kgetha), under a line that says so.
void listForms(std::string_view typedUtf8, Column column)
{
    Page& state = page();
    std::unique_ptr<WordForms::WholeWords>& words = state.wholeWords[column == Column::English ? 0 : 1];
    if (!words) {
        try {
            words = std::make_unique<WordForms::WholeWords>(state.store, column);
        } catch (const std::bad_alloc&) {
            // Without room for the gathered words, each forms search passes over the column instead.
        }
    }
    const std::vector<WordForms::FormsGroup> groups = words
        ? WordForms::formsGroups(state.store, *words, typedUtf8, state.hits.rows)
        : WordForms::formsGroups(state.store, typedUtf8, column, state.hits.rows);
    for (const WordForms::FormsGroup& group : groups) {
        std::string line = std::string(typedUtf8) + ": a form of ";
        for (std::size_t i = 0; i < group.bases.size(); ++i)
            line += (i > 0 ? ", " : "") + Cp1252::toUtf8(group.bases[i]);
        state.lines.push_back(std::move(line));
        state.rows.push_back({ 0, state.lines.size() - 1 });
        for (const std::size_t row : group.rows)
            state.rows.push_back({ row, std::nullopt });
    }
}

// Searches the English (0) or Sesotho (1) terms for the typed UTF-8 text, by whole word when
// `wholeWord` is not 0, and lists below the hits the entries of the base forms the text is a form of;
// returns the number of listed rows.
EMSCRIPTEN_KEEPALIVE std::size_t lerutapho_search(const char* typed, std::size_t size, int column, int wholeWord)
{
    Page& state = page();
    clearList();
    try {
        state.hits = searchTypedText(state.store, std::string_view(typed, size), columnFrom(column),
            wholeWord ? Match::WholeWord : Match::PartOfWord);
        state.rows.reserve(state.hits.rows.size());
        for (const std::size_t row : state.hits.rows)
            state.rows.push_back({ row, std::nullopt });
        listForms(std::string_view(typed, size), columnFrom(column));
    } catch (const std::bad_alloc&) {
        clearList();
        return 0;
    }
    return state.rows.size();
}

// Empties the result list, as when the query box is emptied while typing.
EMSCRIPTEN_KEEPALIVE void lerutapho_clear() { clearList(); }

// 1 when the listed row is a line of text (read with lerutapho_row_line), 0 for an entry.
EMSCRIPTEN_KEEPALIVE int lerutapho_row_is_line(std::size_t index)
{
    const Page& state = page();
    return index < state.rows.size() && state.rows[index].line ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* lerutapho_row_line(std::size_t index)
{
    const Page& state = page();
    if (index >= state.rows.size() || !state.rows[index].line)
        return returned({});
    return returned(state.lines[*state.rows[index].line]);
}

// Every line of the last search's list, one after another, for the screen reader's announcement.
EMSCRIPTEN_KEEPALIVE const char* lerutapho_lines()
{
    std::string all;
    for (const std::string& line : page().lines)
        all += (all.empty() ? "" : " ") + line + (line.ends_with('.') ? "" : ".");
    return returned(all);
}

EMSCRIPTEN_KEEPALIVE const char* lerutapho_status() { return returned(page().hits.statusText); }

// The message for the message panel, or an empty text when the last search listed rows.
EMSCRIPTEN_KEEPALIVE const char* lerutapho_message()
{
    const Page& state = page();
    return returned(state.rows.empty() ? state.hits.message.value_or("") : "");
}

EMSCRIPTEN_KEEPALIVE const char* lerutapho_hit(std::size_t index, int column)
{
    return returned(shownText(hitTerm(index, columnFrom(column))));
}

// A hit as one line, "english - sesotho", each term as shown.
EMSCRIPTEN_KEEPALIVE const char* lerutapho_hit_line(std::size_t index)
{
    const std::string line
        = entryPairLine(shownBytes(hitTerm(index, Column::English)), shownBytes(hitTerm(index, Column::Sesotho)));
    return returned(Cp1252::toUtf8(line));
}

// The copy line of a hit; past the hits, the line of an empty row.
EMSCRIPTEN_KEEPALIVE const char* lerutapho_copy_line(std::size_t index)
{
    return returned(Cp1252::toUtf8(entryCopyLine(hitTerm(index, Column::English), hitTerm(index, Column::Sesotho))));
}

EMSCRIPTEN_KEEPALIVE std::size_t lerutapho_noun_class_rows() { return NounClasses::rowCount; }
EMSCRIPTEN_KEEPALIVE std::size_t lerutapho_noun_class_columns() { return NounClasses::columnCount; }

EMSCRIPTEN_KEEPALIVE const char* lerutapho_noun_class(std::size_t row, std::size_t column)
{
    if (row >= NounClasses::rowCount || column >= NounClasses::columnCount)
        return returned({});
    return returned(Cp1252::toUtf8(NounClasses::table[row][column]));
}

// The size in bytes of the text the last call returned: a term may hold a zero byte.
EMSCRIPTEN_KEEPALIVE std::size_t lerutapho_text_size() { return page().text.size(); }
}
