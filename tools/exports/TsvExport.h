#pragma once

#include <string>

class WordStore;

// The word list as tab-separated UTF-8 text for spreadsheets and flash-card programs: the header row
// "English<TAB>Sesotho", then one row per entry in list order, each ending in LF. A term holding a
// TAB, a line end or a double quote is written in double quotes with its quotes doubled, the quoting
// spreadsheet and CSV readers undo; every other term is written as it stands.
namespace TsvExport {

[[nodiscard]] std::string write(const WordStore& store);

}
