#pragma once

#include "wordlist/EntryLine.h"

#include <string>
#include <string_view>
#include <vector>

class WordStore;

// The form of a word list that a person edits: UTF-8 text, LF line ends, the heading on line 1 and
// one "English,Sesotho" entry on every further line. Line N of the source is line N of the word list
// file, so a line number in any message points at the same entry in both.
namespace SourceForm {

// The word list file for a source: CR LF after every line, the heading as plain code page 1252 text
// and every entry line scrambled with fillers seeded by its line number, so the same source always
// packs to the same bytes. A final LF in the source is optional.
// Throws RefusedLine for the first line that cannot be stored faithfully: an empty line, an entry
// line without a comma, invalid UTF-8, a byte order mark, a character with no code page 1252 byte,
// or a CR or byte 26 (both would end the line or the whole file for the reader).
[[nodiscard]] std::string pack(std::string_view source);

// The lines of a text: an LF ends a line, and the final line needs none. Empty text has no lines; text
// that is only an LF has one empty line.
[[nodiscard]] std::vector<std::string_view> lines(std::string_view text);

// An entry line split as the dictionary splits it (EntryLine::split: at the first comma), where a
// source must have that comma. Throws RefusedLine for a line without one.
[[nodiscard]] EntryView splitEntry(std::string_view line, std::size_t lineNumber);

// The code page 1252 bytes of one source line, or RefusedLine for the reasons `pack` gives for a
// line: empty, invalid UTF-8, a byte order mark on line 1, no code page 1252 byte, a CR or byte 26.
[[nodiscard]] std::string lineBytes(std::string_view line, std::size_t lineNumber);

// The source form of a loaded word list: the heading, then every entry row as its English term, a
// comma and its Sesotho term, each line ending in LF. A stored line without a comma loaded as an empty
// English term and comes back with a leading comma; the dictionary treats both forms alike.
// Throws RefusedLine for a line holding an LF byte, which the source form cannot hold within a line.
[[nodiscard]] std::string unpack(const WordStore& store);

}
