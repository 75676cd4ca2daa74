#pragma once

#include <string>

class WordStore;

// The word list as a spreadsheet (OpenDocument, .ods): the header row English, Sesotho, then one row
// per entry in list order. Every cell is text, so a spreadsheet program shows each term as it stands
// and never reads one as a formula or a number ("=1+1", "-mmalwa", "+27", "@x", "0012" stay text).
namespace OdsExport {

// The file's bytes: a zip archive of the mimetype, the manifest and the table.
[[nodiscard]] std::string write(const WordStore& store);

}
