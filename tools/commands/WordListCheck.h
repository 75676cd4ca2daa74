#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

class WordStore;

// What the dictionary will make of a loaded word list, for the maintainer.
struct WordListFinding {
    enum class Kind {
        DuplicateEntry, // the same English and Sesotho term as an earlier line
        NeverFound, // an empty term: the search over that language never lists the entry
        Warning, // findable, yet probably not what the maintainer meant
    };
    Kind kind;
    std::size_t lineNumber; // line of the file, the heading being line 1
    std::string what;
};

struct WordListReport {
    bool hasHeading = false;
    std::string heading; // code page 1252, as stored
    std::size_t entryCount = 0; // lines after the heading
    std::string caption; // exactly what the window's header band shows
    std::vector<WordListFinding> findings; // in line order

    // No duplicate and no entry that can never be found; warnings do not count.
    [[nodiscard]] bool isClean() const;
};

namespace WordListCheck {

[[nodiscard]] WordListReport examine(const WordStore& store);

// The report as UTF-8 text, one finding a line; terms are shown as TerminalText::fromWordList shows
// them, cut after TerminalText::termLength characters.
void print(const WordListReport& report, const WordStore& store, std::ostream& out);

}
