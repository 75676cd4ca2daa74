#pragma once

#include "ExportFile.h"

#include <string>
#include <string_view>
#include <vector>

class ExportFolder;
class Glossary;

// A database for a DICT server (dictd) in a folder of its own: "<stem>.dict.dz", the articles as
// dictzipped UTF-8 text, each the look-up form on a line and its lines indented below it, and
// "<stem>.index", one line per look-up form: the form in lower case, the article's offset and length in
// the server's base 64 digits, and the form as written when folding changed it. The index is sorted by
// the bytes of its first field, the order in which the server searches a UTF-8 database. The entries
// 00-database-short, -info and -url describe the database; -utf8 and -allchars tell the server how to
// read the index, and -alphabet which letters its suggestions (the "lev" strategy) may try.
namespace DictdExport {

// The names the database's folder may hold: what this export writes, and what earlier ones did.
[[nodiscard]] std::vector<std::string> fileNames(const std::string& stem);

void write(const Glossary& glossary, const DictionaryInfo& info, ExportFolder& folder);

// The server's number digits: A-Z a-z 0-9 + /, most significant first, no padding.
[[nodiscard]] std::string base64Number(std::size_t value);

// Lower case as the server folds a query, for the capitals code page 1252 holds: the byte for it.
[[nodiscard]] unsigned char lowerByte(unsigned char byte);

// Lower case as the server folds a query: the capital letters code page 1252 can hold, made small.
[[nodiscard]] std::string foldCase(std::string_view utf8);

}
