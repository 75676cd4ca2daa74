#pragma once

#include "ExportFile.h"

#include <string>
#include <string_view>
#include <vector>

struct Glossary;

// A database for a DICT server (dictd): "<stem>.dict", the articles as plain UTF-8 text, each a
// headword line and its translations indented below it, and "<stem>.index", one line per look-up
// form: the form in lower case, the article's offset and length in the server's base 64 digits, and
// the form as written. The index is sorted by the bytes of its first field, the order in which the
// server searches a UTF-8 database. The usual 00-database-short, -info and -url entries describe
// the database; 00-database-utf8 and -allchars tell the server how to read the index.
namespace DictdExport {

[[nodiscard]] std::vector<ExportFile> write(const Glossary& glossary, const DictionaryInfo& info);

// The server's number digits: A-Z a-z 0-9 + /, most significant first, no padding.
[[nodiscard]] std::string base64Number(std::size_t value);

// Lower case as the server folds a query: the capital letters code page 1252 can hold, made small.
[[nodiscard]] std::string foldCase(std::string_view utf8);

}
